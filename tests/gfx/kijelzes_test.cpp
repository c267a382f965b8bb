// The HUD and the title lines on a fresh frame.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gfx/kijelzes.h"

namespace {

// Words from a table; a text not in it stays as the game wrote it.
class Szotar final : public platform::Translator {
  public:
    Szotar() = default;
    explicit Szotar(std::map<std::string, std::string, std::less<>> szavak)
        : szavak_(std::move(szavak)) {}
    std::string_view translate(std::string_view eredeti) const override {
        const auto talalt = szavak_.find(eredeti);
        return talalt == szavak_.end() ? eredeti : std::string_view(talalt->second);
    }

  private:
    std::map<std::string, std::string, std::less<>> szavak_;
};

const Szotar sajat;
// Shorter and longer than the game's own, so that nothing can stand where
// the Hungarian text happened to end.
const Szotar mas({{"MIRVANTO v.: 1.2", "MIRVANTO"},
                  {"Nyomj le egy gombot a kezdéshez!",
                   "Press any one of the keys to start the game!"},
                  {"Linuxra átültette a Mirvanto csapata, 2026", "Ported"},
                  {"ÉLETEID:", "LIVES:"},
                  {"PONTJAID:", "SC:"},
                  {"ÜZEMANYAG:", "FUEL LEFT IN THE TANK:"}});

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
        kijelzofazis(a, sajat, dc);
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
    kijelzofazis(a, sajat, dc);
    for (int y = 32; y < 40; ++y) {
        for (int x = 195; x < 310; ++x) {
            ASSERT_EQ(keret.pixel(x, y), 0u) << x << "," << y;
        }
    }
}

// Each label's box ends where its own words end, and each value stands in
// its place whatever the words above it.
TEST_F(Kijelzes, LabelsAndValuesKeepTheirPlaces) {
    struct Cimke {
        int x;
        std::string_view szoveg;
    };
    for (const Szotar* szotar : {&sajat, &mas}) {
        keret.clear();
        a.jatekoseletei = 3;
        a.jatekospontjai = 40;
        kijelzofazis(a, *szotar, dc);
        for (const Cimke c :
             {Cimke{4, "ÉLETEID:"}, Cimke{80, "PONTJAID:"}, Cimke{200, "ÜZEMANYAG:"}}) {
            const std::string_view szavak = szotar->translate(c.szoveg);
            const int vege = c.x + gdi::text_extent(dc, szavak).cx;
            EXPECT_EQ(keret.pixel(c.x, 4), 0xFFFFFFu) << szavak;  // the opaque box
            EXPECT_EQ(keret.pixel(vege - 1, 4), 0xFFFFFFu) << szavak;
            if (vege < 80 || c.x >= 80) {
                EXPECT_EQ(keret.pixel(vege, 4), 0u) << szavak;
            }
        }
        for (const Cimke c : {Cimke{4, "3"}, Cimke{80, "40"}}) {
            EXPECT_EQ(keret.pixel(c.x - 1, 32), 0u) << c.szoveg;
            EXPECT_EQ(keret.pixel(c.x, 32), 0xFFFFFFu) << c.szoveg;
            EXPECT_EQ(keret.pixel(c.x + gdi::text_extent(dc, c.szoveg).cx, 32), 0u) << c.szoveg;
        }
    }
    // The game's own lives label ends before the score label begins.
    EXPECT_LT(4 + gdi::text_extent(dc, "ÉLETEID:").cx, 80);
}

// A translation too long for its label's place is cut before the next
// label, whole characters only; the game's own words stay as they were.
TEST_F(Kijelzes, AWordTooLongForItsPlaceIsCut) {
    const Szotar hosszu({{"ÉLETEID:", "ÉLETEK SZÁMA MÉG MARADT:"},
                         {"PONTJAID:", "PONTSZÁM AMIT EDDIG ÖSSZEGYŰJTÖTTÉL:"}});
    struct Eset {
        const Szotar* szotar;
        int szel;
        int lives_end;   // where the lives label's box must have ended
        int points_end;  // and the points label's
    };
    for (const Eset e : {Eset{&hosszu, 400, 80 - 4, 200 - 4}, Eset{&sajat, 400, 69, 157}}) {
        SCOPED_TRACE(e.szel);
        a.ablakszel = e.szel;
        keret.clear();
        kijelzofazis(a, *e.szotar, dc);
        EXPECT_EQ(keret.pixel(4, 4), 0xFFFFFFu);
        EXPECT_EQ(keret.pixel(80, 4), 0xFFFFFFu);
        for (int x = e.lives_end; x < 80; ++x) {
            EXPECT_EQ(keret.pixel(x, 4), 0u) << x;
        }
        for (int x = e.points_end; x < e.szel / 2; ++x) {
            EXPECT_EQ(keret.pixel(x, 4), 0u) << x;
        }
    }
}

// Each line is centred on its own words, in whatever language.
TEST_F(Kijelzes, TitleLinesAreCentred) {
    a.ablakszel = 800;  // room for the longest line
    keret = gdi::Bitmap::color(800, 400);
    dc.select(&keret);
    gdi::FontHandle betuk;
    cimszovegek(a, sajat, betuk, dc);
    ASSERT_TRUE(betuk);
    const gdi::Font* elso = betuk.get();
    for (const Szotar* szotar : {&sajat, &mas}) {
        keret.clear();
        cimszovegek(a, *szotar, betuk, dc);
        EXPECT_EQ(betuk.get(), elso);  // made once, then reused
        struct Sor {
            int y;
            std::string_view szoveg;
        };
        for (const Sor sor :
             {Sor{4, "MIRVANTO v.: 1.2"}, Sor{40, "Nyomj le egy gombot a kezdéshez!"},
              Sor{400 - 280, "Linuxra átültette a Mirvanto csapata, 2026"}}) {
            const std::string_view szavak = szotar->translate(sor.szoveg);
            const gdi::TextSize meret = gdi::text_extent(dc, szavak);
            EXPECT_EQ(meret.cy, 28);
            const int x = 400 - meret.cx / 2;
            EXPECT_EQ(keret.pixel(x, sor.y), 0xFFFFFFu) << szavak;
            EXPECT_EQ(keret.pixel(x - 1, sor.y), 0u) << szavak;
            EXPECT_EQ(keret.pixel(x + meret.cx - 1, sor.y), 0xFFFFFFu) << szavak;
            EXPECT_EQ(keret.pixel(x + meret.cx, sor.y), 0u) << szavak;
        }
    }
}

}  // namespace
