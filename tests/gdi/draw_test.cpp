/*
 * Draws single pixels and rectangles through a Context and checks what lands in the bitmap
 * selected into it. A typical test builds a small bitmap, selects it, makes one drawing call and
 * reads the result from the bitmap itself. Pictures are strings with a character per pixel, turned
 * into pixels and back through one shared palette. Tables hold the expected results, except for
 * the fuel bar, whose pixels are worked out from its width.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <ostream>

#include "platform/gdi/gdi.h"
#include "tests/gdi/picture.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi_test::Picture;

// Pixels are 0xRRGGBB. The ground '.' is neither black nor white, so an untouched pixel cannot
// pass for a drawn one.
const gdi_test::Palette colors{
    {'.', 0x123456}, {'w', 0xFFFFFF}, {'k', 0x000000}, {'r', 0xFF0000}, {'b', 0x0000FF}};

struct PixelCase {
    const char* name;
    int x, y;
    Picture expected;
};

// Printed by name: as bytes, a case would also show its pointers and
// padding, which change from build to build, in the tests' names.
void PrintTo(const PixelCase& c, std::ostream* os) {
    *os << c.name;
}

// A pixel past the end of a row must not reach the next row.
const PixelCase pixel_cases[] = {
    {"top_left", 0, 0, {"w..", "..."}},
    {"bottom_right", 2, 1, {"...", "..w"}},
    {"left_of_row", -1, 1, {"...", "..."}},
    {"right_of_row", 3, 0, {"...", "..."}},
    {"below", 0, 2, {"...", "..."}},
    {"above", 2, -1, {"...", "..."}},
    {"far_away", INT_MIN, INT_MAX, {"...", "..."}},
};

class SetPixelTest : public testing::TestWithParam<PixelCase> {};

// Counted row by row in a bitmap 3 wide, (-1, 1) is index 2, the end of row 0, and (3, 0) is index
// 3, the start of row 1, so a check of the index alone would let both through.
TEST_P(SetPixelTest, ClippedToTheBitmap) {
    Bitmap b = gdi_test::make_bitmap({"...", "..."}, colors);
    Context dc;
    dc.select(&b);
    gdi::set_pixel(dc, GetParam().x, GetParam().y, 0xFFFFFF);
    EXPECT_EQ(gdi_test::picture_of(b, colors), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, SetPixelTest, testing::ValuesIn(pixel_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ColorRef keeps red in its lowest byte, a Pixel keeps blue there. White or black would pass
// unconverted; yellow does not.
TEST(SetPixel, ConvertsTheColourRef) {
    Bitmap b = Bitmap::color(1, 1);
    Context dc;
    dc.select(&b);
    gdi::set_pixel(dc, 0, 0, 0x00FFFF);  // yellow: red 255, green 255
    EXPECT_EQ(b.pixel(0, 0), 0xFFFF00u);
}

// A 1-bit pixel takes the nearer of black and white.
struct MonoCase {
    gdi::ColorRef color;
    bool starts_set;
    bool ends_set;
};

void PrintTo(const MonoCase& c, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%06X onto a %s pixel", unsigned(c.color),
                  c.starts_set ? "set" : "clear");
    *os << text;
}

// By squared distance a colour is nearer to white when its channels sum to more than 382.5, half
// of 765: 0x7F7F7F gives 381 and ends clear, 0x808080 gives 384 and ends set.
const MonoCase mono_cases[] = {
    {0xFFFFFF, false, true}, {0x00F2FF, false, true}, {0x000000, true, false},
    {0x808080, false, true}, {0x7F7F7F, true, false}, {0xCC483F, true, false},
    {0x0000FF, true, false}, {0x00FFFF, false, true},
};

class MonoPixelTest : public testing::TestWithParam<MonoCase> {};

TEST_P(MonoPixelTest, NearerOfBlackAndWhite) {
    Bitmap b = Bitmap::mono(1, 1);
    // In all the cases the bit starts as the opposite of what is expected, so a call that did
    // nothing would fail.
    b.set_bit(0, 0, GetParam().starts_set);
    Context dc;
    dc.select(&b);
    gdi::set_pixel(dc, 0, 0, GetParam().color);
    EXPECT_EQ(b.bit(0, 0), GetParam().ends_set);
}

INSTANTIATE_TEST_SUITE_P(Colours, MonoPixelTest, testing::ValuesIn(mono_cases));

TEST(SetPixel, WithoutBitmapDoesNothing) {
    Context dc;
    gdi::set_pixel(dc, 0, 0, 0xFFFFFF);
    EXPECT_EQ(dc.bitmap(), nullptr);
}

struct RectCase {
    const char* name;
    int left, top, right, bottom;
    Picture expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// Black pen, white brush, the right and bottom edges left out.
const RectCase rect_cases[] = {
    {"zero_width", 1, 0, 1, 3, {".....", ".....", ".....", "....."}},
    {"zero_height", 0, 2, 5, 2, {".....", ".....", ".....", "....."}},
    {"swapped", 4, 3, 1, 0, {".....", ".....", ".....", "....."}},
    {"one_wide", 1, 0, 2, 4, {".k...", ".k...", ".k...", ".k..."}},
    {"two_wide", 1, 0, 3, 4, {".kk..", ".kk..", ".kk..", ".kk.."}},
    {"three_wide", 1, 0, 4, 4, {".kkk.", ".kwk.", ".kwk.", ".kkk."}},
    {"one_high", 0, 1, 5, 2, {".....", "kkkkk", ".....", "....."}},
    {"past_the_left_edge", -2, 0, 3, 3, {"kkk..", "wwk..", "kkk..", "....."}},
    {"past_the_bottom_right", 2, 1, 9, 9, {".....", "..kkk", "..kww", "..kww"}},
    {"outside", 5, 0, 8, 3, {".....", ".....", ".....", "....."}},
    {"huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"wwwww", "wwwww", "wwwww", "wwwww"}},
};

class RectangleTest : public testing::TestWithParam<RectCase> {};

// The context keeps its default pen and brush. From -2 to 3 the left edge lies in column -2, off
// the bitmap, so row 1 starts white and its one black pixel is the right edge in column 2. In the
// huge case right - left does not fit an int.
TEST_P(RectangleTest, OutlineAndInside) {
    const RectCase& c = GetParam();
    Bitmap b = gdi_test::make_bitmap({".....", ".....", ".....", "....."}, colors);
    Context dc;
    dc.select(&b);
    gdi::rectangle(dc, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(gdi_test::picture_of(b, colors), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RectangleTest, testing::ValuesIn(rect_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// As ColorRefs 0x0000FF is red and 0xFF0000 is blue; without the conversion the two would change
// places.
TEST(Rectangle, PenAndBrushColours) {
    Bitmap b = gdi_test::make_bitmap({"....", "....", "...."}, colors);
    Context dc;
    dc.select(&b);
    dc.set_pen_color(0x0000FF);
    dc.set_brush_color(0xFF0000);
    gdi::rectangle(dc, 0, 0, 4, 3);
    EXPECT_EQ(gdi_test::picture_of(b, colors), (Picture{"rrrr", "rbbr", "rrrr"}));
}

// The bits start clear, so the black outline leaves no trace and just the two white pixels inside
// show.
TEST(Rectangle, OnAMonoBitmap) {
    Bitmap b = gdi_test::make_mono({"0000", "0000", "0000"});
    Context dc;
    dc.select(&b);
    gdi::rectangle(dc, 0, 0, 4, 3);
    EXPECT_EQ(gdi_test::picture_of_mono(b), (Picture{"0000", "0110", "0000"}));
}

// The HUD's fuel bar at X = 50: fuel columns wide from X, rows 32 to 39.
class FuelBarTest : public testing::TestWithParam<int> {};

TEST_P(FuelBarTest, OutlineAroundAWhiteInside) {
    const int fuel = GetParam(), left = 50;
    Bitmap b = Bitmap::color(200, 48);
    Context dc;
    dc.select(&b);
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            b.set_pixel(x, y, 0x123456);
        }
    }
    gdi::rectangle(dc, left, 32, left + fuel, 40);
    int white = 0, black = 0;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const bool in = x >= left && x < left + fuel && y >= 32 && y < 40;
            // At width 1 both side tests name the same column, and at width 2 no column is left
            // between them.
            const bool edge = x == left || x == left + fuel - 1 || y == 32 || y == 39;
            const gdi::Pixel want = !in ? 0x123456 : edge ? 0x000000 : 0xFFFFFF;
            ASSERT_EQ(b.pixel(x, y), want) << "at " << x << ", " << y;
            white += b.pixel(x, y) == 0xFFFFFF;
            black += b.pixel(x, y) == 0x000000;
        }
    }
    // A width of 10 covers 80 pixels: 8 x 6 = 48 white ones inside and 32 black ones around.
    EXPECT_EQ(white, fuel > 2 ? (fuel - 2) * 6 : 0);
    EXPECT_EQ(black, fuel == 0 ? 0 : fuel * 8 - white);
}

// Every width up to twice the widest that rows are filled without a loop.
INSTANTIATE_TEST_SUITE_P(Fuel, FuelBarTest, testing::Range(0, 130));

}  // namespace
