// Masks and what the entities draw, on small frames.
#include <gtest/gtest.h>

#include "gfx/kepek.h"
#include "model/rekordok.h"

namespace {

constexpr gdi::Pixel kulcs = gdi::to_pixel(kulcsszin);  // 0x3F48CC
// Differs from the key colour, black and white, so a pixel that was left alone can't be mistaken
// for one that was painted.
constexpr gdi::Pixel hatter = 0x123456;

gdi::Bitmap filled(int w, int h, gdi::Pixel p) {
    gdi::Bitmap kep = gdi::Bitmap::color(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            kep.set_pixel(x, y, p);
        }
    }
    return kep;
}

// The near misses are one step away from the key in a single channel, so a mask that compared with
// any tolerance would fail here.
TEST(Maszk, OnlyTheExactKeyColourIsTransparent) {
    struct Eset {
        gdi::Pixel eredeti;
        bool atlatszo;
    };
    const Eset esetek[] = {
        {kulcs, true},     {0x3F48CD, false},  // blue 205
        {0x3E48CC, false},                     // red 62
        {0x3F49CC, false},                     // green 73
        {0x000000, false},                     // black is opaque
        {0xFFFFFF, false},
    };
    gdi::Bitmap kep = gdi::Bitmap::color(int(std::size(esetek)), 1);
    for (int x = 0; x < kep.width(); ++x) {
        kep.set_pixel(x, 0, esetek[x].eredeti);
    }
    // The call changes its input as well: key pixels in kep are expected to be 0 afterwards. That
    // is why the checks below compare with the colours in esetek and not with what kep holds now.
    gdi::Bitmap maszk = CreateBitmapMask(kep, kulcsszin);
    ASSERT_EQ(maszk.format(), gdi::Format::mono);

    gdi::Bitmap keret = filled(kep.width(), 1, hatter);
    gdi::Context grafkez;
    gdi::Context kepkez;
    grafkez.select(&keret);
    const AknakKeppel akna(0, 0, kep.width(), 1);
    akna.kirajzol(grafkez, kepkez, kep.width(), 1, kep, maszk);

    for (int x = 0; x < kep.width(); ++x) {
        const Eset& e = esetek[x];
        EXPECT_EQ(maszk.bit(x, 0), e.atlatszo) << x;
        EXPECT_EQ(kep.pixel(x, 0), e.atlatszo ? 0u : e.eredeti) << x;
        // Black is the telling case: it must cover the background with 0, although a blackened key
        // pixel, which also holds 0 in kep, must let the background through.
        EXPECT_EQ(keret.pixel(x, 0), e.atlatszo ? hatter : e.eredeti) << x;
    }
}

TEST(Rajzolas, SpriteBitsPaintWhiteOverAnything) {
    gdi::Bitmap sprite = gdi::Bitmap::mono(15, 15);
    sprite.set_bit(0, 0, true);
    gdi::Bitmap keret = filled(20, 20, hatter);
    gdi::Context grafkez;
    gdi::Context kepkez;
    grafkez.select(&keret);
    Veletlen v;
    const Robbanas r(2, 3, v);
    r.kirajzol(grafkez, kepkez, sprite);
    // The one set bit, at (0, 0), lands on the explosion's own position. Its neighbour is a clear
    // bit and must leave the background as it was, not paint it black.
    EXPECT_EQ(keret.pixel(2, 3), 0xFFFFFFu);
    EXPECT_EQ(keret.pixel(3, 3), hatter);
}

TEST(Rajzolas, ShotIsAnOutlinedWhiteLine) {
    gdi::Bitmap keret = filled(60, 6, hatter);
    gdi::Context grafkez;
    grafkez.select(&keret);
    const JatUrhLov l(2, 1, 180);  // the bar reaches right whichever way it flies
    l.kirajzol(grafkez);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 60; ++x) {
            gdi::Pixel vart = hatter;
            // The shot covers 50 by 3 pixels from (2, 1): columns 2 to 51, rows 1 to 3. Its
            // outline leaves a single white row of 48 pixels inside, columns 3 to 50 of row 2.
            // Scanning the whole frame also catches anything drawn outside the bar.
            if (x >= 2 && x <= 51 && y >= 1 && y <= 3) {
                vart = (y == 2 && x >= 3 && x <= 50) ? 0xFFFFFF : 0x000000;
            }
            ASSERT_EQ(keret.pixel(x, y), vart) << x << "," << y;
        }
    }
}

TEST(Rajzolas, StarsAreDotsOrClippedPluses) {
    gdi::Bitmap keret = gdi::Bitmap::color(10, 10);
    gdi::Context grafkez;
    grafkez.select(&keret);
    Veletlen v;
    // The six values have to be queued before the star is constructed, because the constructor is
    // what receives v.
    for (int h : {1, 1, 0, 0, 0, 0}) {  // a yellow plus
        v.sorba(h);
    }
    const Csillag plusz(0, 5, v);
    plusz.kirajzol(grafkez);
    for (int h : {0, 0, 0, 0, 0, 0}) {  // a white dot
        v.sorba(h);
    }
    const Csillag pont(5, 0, v);
    pont.kirajzol(grafkez);

    int vilagos = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            vilagos += keret.pixel(x, y) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(vilagos, 5);  // four of the plus's five pixels, and the dot
    for (auto [x, y] : {std::pair{0, 5}, {1, 5}, {0, 4}, {0, 6}}) {
        EXPECT_EQ(keret.pixel(x, y), 0xFFFF00u) << x << "," << y;  // yellow
    }
    // In a frame 10 pixels wide, column -1 of row 5 would be offset 5 * 10 - 1 = 49, which is
    // column 9 of row 4. An unclipped left arm would show up there.
    EXPECT_EQ(keret.pixel(9, 4), 0u);  // the left arm is dropped, not wrapped
    EXPECT_EQ(keret.pixel(5, 0), 0xFFFFFFu);
}

}  // namespace
