// The seven sprites built from the pixel tables.
#include <gtest/gtest.h>

#include <string>

#include "gfx/kepek.h"

namespace {

int set_bits(const gdi::Bitmap& kep) {
    int db = 0;
    for (int y = 0; y < kep.height(); ++y) {
        for (int x = 0; x < kep.width(); ++x) {
            db += kep.bit(x, y) ? 1 : 0;
        }
    }
    return db;
}

// Character x of the result is column x of the row, so expected rows can be written as they look
// and a mirrored row is simply the reversed string.
std::string row_text(const gdi::Bitmap& kep, int y) {
    std::string s;
    for (int x = 0; x < kep.width(); ++x) {
        s += kep.bit(x, y) ? '1' : '0';
    }
    return s;
}

// Each test gets its own Kepek with the sprites already built; the references and pointers to its
// bitmaps in the tests stay valid because k lives as long as the fixture.
class Spritek : public ::testing::Test {
  protected:
    void SetUp() override { spritekepites(k); }
    Kepek k;
};

TEST_F(Spritek, SizesAndSetBits) {
    struct Eset {
        const char* nev;
        const gdi::Bitmap& kep;
        int szel, bitszam;
    };
    // A mirrored pair must have equal counts, and the second ship of each direction has 280 - 271
    // = 9 bits more than the first: the flame.
    const Eset esetek[] = {
        {"robb1kep", k.robb1kep, 15, 32},
        {"robb2kep", k.robb2kep, 15, 29},
        {"jaturhjobbra1kep", k.jaturhjobbra1kep, 30, 271},
        {"jaturhbalra1kep", k.jaturhbalra1kep, 30, 271},
        {"jaturhjobbra2kep", k.jaturhjobbra2kep, 30, 280},
        {"jaturhbalra2kep", k.jaturhbalra2kep, 30, 280},
        {"jaturhelolrolkep", k.jaturhelolrolkep, 30, 172},
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(e.kep.format(), gdi::Format::mono) << e.nev;
        EXPECT_EQ(e.kep.width(), e.szel) << e.nev;
        EXPECT_EQ(e.kep.height(), 15) << e.nev;
        EXPECT_EQ(set_bits(e.kep), e.bitszam) << e.nev;
    }
}

TEST_F(Spritek, ExplosionCornersAndPlus) {
    for (auto [x, y] : {std::pair{0, 0}, {14, 0}, {0, 14}, {14, 14}}) {
        EXPECT_TRUE(k.robb1kep.bit(x, y)) << x << "," << y;
    }
    // Row 7 and column 7 are the middle of a 15 by 15 sprite. Together they hold 15 + 15 - 1 = 29
    // cells, which is the sprite's whole bit count above, so nothing but the plus is set.
    EXPECT_EQ(row_text(k.robb2kep, 7), std::string(15, '1'));
    for (int y = 0; y < 15; ++y) {
        EXPECT_TRUE(k.robb2kep.bit(7, y)) << y;
    }
}

TEST_F(Spritek, MirroredShipsAreTheirRowsReversed) {
    const std::pair<const gdi::Bitmap*, const gdi::Bitmap*> parok[] = {
        {&k.jaturhjobbra1kep, &k.jaturhbalra1kep},
        {&k.jaturhjobbra2kep, &k.jaturhbalra2kep},
    };
    for (auto [jobbra, balra] : parok) {
        for (int y = 0; y < 15; ++y) {
            const std::string s = row_text(*jobbra, y);
            EXPECT_EQ(row_text(*balra, y), std::string(s.rbegin(), s.rend())) << y;
        }
    }
    // A mirrored column is 29 - x, so the nose at column 29 has to appear at column 0 of the same
    // row. These two bits fix which way each ship faces, which the reversal check alone can't
    // tell.
    EXPECT_TRUE(k.jaturhjobbra1kep.bit(29, 11));  // the nose
    EXPECT_TRUE(k.jaturhbalra1kep.bit(0, 11));
}

// The flame's yellow becomes a set bit like white: the flame sprites differ
// from the plain ones in exactly the nine flame cells.
TEST_F(Spritek, FlameCellsAreTheOnlyDifference) {
    for (bool balra : {false, true}) {
        const gdi::Bitmap& sima = balra ? k.jaturhbalra1kep : k.jaturhjobbra1kep;
        const gdi::Bitmap& langos = balra ? k.jaturhbalra2kep : k.jaturhjobbra2kep;
        int kulonbseg = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (sima.bit(x, y) != langos.bit(x, y)) {
                    ++kulonbseg;
                    // Brings a left-facing column back to its right-facing one, 29 to 0 and 27 to
                    // 2, so one range of columns serves both directions.
                    const int oszlop = balra ? 29 - x : x;
                    EXPECT_TRUE(y >= 8 && y <= 12 && oszlop <= 2) << x << "," << y;
                }
            }
        }
        EXPECT_EQ(kulonbseg, 9);
    }
}

// Rows 7 and 8 are not symmetric, so a sprite built the other way round would fail: row 7 has two
// set bits on the left and three on the right. Row 14 reads the same both ways and only checks
// that the bottom is full.
TEST_F(Spritek, FrontViewIsMirroredToo) {
    EXPECT_EQ(row_text(k.jaturhelolrolkep, 7), "000000001100000000011100000000");
    EXPECT_EQ(row_text(k.jaturhelolrolkep, 8), "000000001111100011111100000000");
    EXPECT_EQ(row_text(k.jaturhelolrolkep, 14), std::string(30, '1'));
}

}  // namespace
