// The HUD and the title lines on a fresh frame.
#include <gtest/gtest.h>

#include "gfx/kijelzes.h"

namespace {

class Kijelzes : public ::testing::Test {
  protected:
    void SetUp() override {
        a.ablakszel = 400;
        a.ablakmag = 400;
        keret = gdi::Bitmap::color(400, 400);
        dc.select(&keret);
    }
    Allapot a;
    gdi::Bitmap keret;
    gdi::Context dc;
};

TEST_F(Kijelzes, FuelBarIsAsLongAsTheFuel) {
    struct Eset {
        int uzemanyag;
        int feher;  // white pixels inside the outline
    };
    for (const Eset& e : {Eset{100, 98 * 6}, Eset{3, 1 * 6}, Eset{2, 0}, Eset{1, 0}}) {
        keret.clear();
        a.jatuzemanyaga = std::uint8_t(e.uzemanyag);
        kijelzofazis(a, dc);
        int feher = 0;
        int fekete = 0;
        for (int y = 30; y < 42; ++y) {
            for (int x = 195; x < 310; ++x) {
                const gdi::Pixel p = keret.pixel(x, y);
                const bool bent = x >= 200 && x < 200 + e.uzemanyag && y >= 32 && y < 40;
                if (!bent) {
                    ASSERT_EQ(p, 0u) << e.uzemanyag << ": " << x << "," << y;
                }
                feher += p == 0xFFFFFF ? 1 : 0;
                fekete += bent && p == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(feher, e.feher) << e.uzemanyag;
        EXPECT_EQ(fekete, e.uzemanyag * 8 - e.feher) << e.uzemanyag;
    }
}

TEST_F(Kijelzes, NoFuelNoBar) {
    a.jatuzemanyaga = 0;
    kijelzofazis(a, dc);
    for (int y = 32; y < 40; ++y) {
        for (int x = 195; x < 310; ++x) {
            ASSERT_EQ(keret.pixel(x, y), 0u) << x << "," << y;
        }
    }
}

// The lives label ends before the score label begins.
TEST_F(Kijelzes, LabelsStandApart) {
    const gdi::TextSize eletek = gdi::text_extent(dc, "ÉLETEID:");
    EXPECT_LT(4 + eletek.cx, 80);
    kijelzofazis(a, dc);
    EXPECT_EQ(keret.pixel(4 + eletek.cx - 1, 4), 0xFFFFFFu);  // the opaque box
    EXPECT_EQ(keret.pixel(4 + eletek.cx, 4), 0u);
}

TEST_F(Kijelzes, TitleLinesAreCentred) {
    gdi::FontHandle betuk;
    cimszovegek(a, betuk, dc);
    ASSERT_TRUE(betuk);
    const gdi::Font* elso = betuk.get();
    cimszovegek(a, betuk, dc);
    EXPECT_EQ(betuk.get(), elso);  // made once, then reused

    const gdi::TextSize cim = gdi::text_extent(dc, "MIRVANTO v.: 1.2");
    EXPECT_EQ(cim.cy, 28);
    const int x = 200 - cim.cx / 2;
    EXPECT_EQ(keret.pixel(x, 4), 0xFFFFFFu);
    EXPECT_EQ(keret.pixel(x - 1, 4), 0u);
    EXPECT_EQ(keret.pixel(x + cim.cx, 4), 0u);
    EXPECT_EQ(keret.pixel(x + cim.cx - 1, 4), 0xFFFFFFu);
    EXPECT_EQ(keret.pixel(200, 400 - 280), 0xFFFFFFu);  // the credit line's box
}

}  // namespace
