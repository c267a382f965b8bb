#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "platform/gdi/gdi.h"
#include "tests/gdi/picture.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Pixel;
using gdi::Rop;
using gdi_test::Picture;

// Each raster operation for every pair of formats, on pixels that cover the
// combinations that matter. Target and source contexts carry different
// colours, so a copy that takes them from the wrong context shows.
struct RopCase {
    Rop rop;
    Pixel color_from_color;
    Pixel mono_into_color[2];  // from a 0 bit, from a 1 bit
    const char* into_mono;     // from colour and from 1-bit sources alike
};

// Printed by name: as bytes, a case would also show its padding, which
// changes from build to build, in the tests' names.
void PrintTo(const RopCase& c, std::ostream* os) {
    static constexpr const char* names[] = {"SRCCOPY", "SRCAND", "SRCPAINT", "SRCINVERT"};
    *os << names[static_cast<int>(c.rop)];
}

constexpr Pixel under = 0xF0F00F;
constexpr Pixel source = 0xCC33AA;

const RopCase rop_cases[] = {
    {Rop::srccopy, 0xCC33AA, {0xFF0000, 0x0000FF}, "1010"},
    {Rop::srcand, 0xC0300A, {0xF00000, 0x00000F}, "0010"},
    {Rop::srcpaint, 0xFCF3AF, {0xFFF00F, 0xF0F0FF}, "1011"},
    {Rop::srcinvert, 0x3CC3A5, {0x0FF00F, 0xF0F0F0}, "1001"},
};

class RopTest : public testing::TestWithParam<RopCase> {};

TEST_P(RopTest, ColourFromColour) {
    Bitmap d = Bitmap::color(1, 1), s = Bitmap::color(1, 1);
    d.set_pixel(0, 0, under);
    s.set_pixel(0, 0, source);
    Context dc, sc;
    dc.select(&d);
    sc.select(&s);
    gdi::bit_blt(dc, 0, 0, 1, 1, sc, 0, 0, GetParam().rop);
    EXPECT_EQ(d.pixel(0, 0), GetParam().color_from_color);
}

// 0 bits take the target's text colour (red here), 1 bits its background
// colour (blue); the source context's colours play no part.
TEST_P(RopTest, ColourFromMonoUsesTargetColours) {
    Bitmap d = Bitmap::color(2, 1), s = gdi_test::make_mono({"01"});
    d.set_pixel(0, 0, under);
    d.set_pixel(1, 0, under);
    Context dc, sc;
    dc.select(&d);
    dc.set_text_color(0x0000FF);
    dc.set_bk_color(0xFF0000);
    sc.select(&s);
    sc.set_text_color(0x00FF00);
    sc.set_bk_color(0x00FF00);
    gdi::bit_blt(dc, 0, 0, 2, 1, sc, 0, 0, GetParam().rop);
    EXPECT_EQ(d.pixel(0, 0), GetParam().mono_into_color[0]);
    EXPECT_EQ(d.pixel(1, 0), GetParam().mono_into_color[1]);
}

// A pixel of the source context's background colour gives 1; one step off
// it, or the target context's background colour, gives 0.
TEST_P(RopTest, MonoFromColourUsesSourceBackground) {
    const gdi_test::Palette palette{{'k', 0x3F48CC}, {'n', 0x3F48CD}};
    Bitmap s = gdi_test::make_bitmap({"knkn"}, palette);
    Bitmap d = gdi_test::make_mono({"0011"});
    Context dc, sc;
    dc.select(&d);
    dc.set_bk_color(gdi::to_colorref(0x3F48CD));
    sc.select(&s);
    sc.set_bk_color(0xCC483F);
    gdi::bit_blt(dc, 0, 0, 4, 1, sc, 0, 0, GetParam().rop);
    EXPECT_EQ(gdi_test::picture_of_mono(d), Picture{GetParam().into_mono});
}

TEST_P(RopTest, MonoFromMono) {
    Bitmap s = gdi_test::make_mono({"1010"});
    Bitmap d = gdi_test::make_mono({"0011"});
    Context dc, sc;
    dc.select(&d);
    sc.select(&s);
    gdi::bit_blt(dc, 0, 0, 4, 1, sc, 0, 0, GetParam().rop);
    EXPECT_EQ(gdi_test::picture_of_mono(d), Picture{GetParam().into_mono});
}

INSTANTIATE_TEST_SUITE_P(EveryRop, RopTest, testing::ValuesIn(rop_cases));

// A 3 x 3 source copied onto a 4 x 4 target, clipped at every edge of both.
const gdi_test::Palette letters{{'.', 0x000000}, {'a', 0x000001}, {'b', 0x000002}, {'c', 0x000003},
                                {'d', 0x000004}, {'e', 0x000005}, {'f', 0x000006}, {'g', 0x000007},
                                {'h', 0x000008}, {'i', 0x000009}};

struct ClipCase {
    const char* name;
    int x, y, w, h, sx, sy;
    Picture expected;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

const ClipCase clip_cases[] = {
    {"whole", 0, 0, 3, 3, 0, 0, {"abc.", "def.", "ghi.", "...."}},
    {"past_left_and_top", -1, -1, 3, 3, 0, 0, {"ef..", "hi..", "....", "...."}},
    {"past_right_and_bottom", 2, 2, 3, 3, 0, 0, {"....", "....", "..ab", "..de"}},
    {"last_column", 3, 0, 3, 3, 0, 0, {"...a", "...d", "...g", "...."}},
    {"above_the_top", 1, -2, 3, 3, 0, 0, {".ghi", "....", "....", "...."}},
    {"source_left_of_its_bitmap", 0, 0, 3, 3, -1, 0, {".ab.", ".de.", ".gh.", "...."}},
    {"source_above_its_bitmap", 0, 0, 3, 3, 0, -2, {"....", "....", "abc.", "...."}},
    {"source_past_its_corner", 0, 0, 3, 3, 2, 2, {"i...", "....", "....", "...."}},
    {"huge_size", 1, 1, INT_MAX, INT_MAX, 0, 0, {"....", ".abc", ".def", ".ghi"}},
    {"zero_width", 0, 0, 0, 3, 0, 0, {"....", "....", "....", "...."}},
    {"negative_height", 0, 0, 3, -3, 0, 0, {"....", "....", "....", "...."}},
    {"right_of_target", 4, 0, 3, 3, 0, 0, {"....", "....", "....", "...."}},
    {"far_left", INT_MIN, 0, INT_MAX, 3, 0, 0, {"....", "....", "....", "...."}},
    {"source_far_off", 0, 0, 3, 3, 3, 0, {"....", "....", "....", "...."}},
};

class ClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, CopiesOnlyWhatLiesInBoth) {
    const ClipCase& c = GetParam();
    Bitmap s = gdi_test::make_bitmap({"abc", "def", "ghi"}, letters);
    Bitmap d = Bitmap::color(4, 4);
    Context dc, sc;
    dc.select(&d);
    sc.select(&s);
    gdi::bit_blt(dc, c.x, c.y, c.w, c.h, sc, c.sx, c.sy, Rop::srccopy);
    EXPECT_EQ(gdi_test::picture_of(d, letters), c.expected);
}

// The other format pairs clip through the same rule.
TEST_P(ClipTest, MonoSourceClipsAlike) {
    const ClipCase& c = GetParam();
    Bitmap s = gdi_test::make_mono({"111", "111", "111"});
    Bitmap d = Bitmap::color(4, 4);
    Context dc, sc;
    dc.select(&d);
    dc.set_bk_color(gdi::to_colorref(0x000001));
    sc.select(&s);
    gdi::bit_blt(dc, c.x, c.y, c.w, c.h, sc, c.sx, c.sy, Rop::srccopy);
    Picture expected = c.expected;
    for (std::string& row : expected) {
        for (char& p : row) {
            p = p == '.' ? '.' : 'a';
        }
    }
    EXPECT_EQ(gdi_test::picture_of(d, letters), expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, ClipTest, testing::ValuesIn(clip_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BitBlt, ContextWithoutBitmapNeitherDrawsNorReads) {
    Bitmap d = gdi_test::make_bitmap({"ab"}, letters);
    Context dc, empty;
    dc.select(&d);
    gdi::bit_blt(dc, 0, 0, 2, 1, empty, 0, 0, Rop::srccopy);
    gdi::bit_blt(empty, 0, 0, 2, 1, dc, 0, 0, Rop::srcinvert);
    EXPECT_EQ(gdi_test::picture_of(d, letters), Picture{"ab"});
}

// Within one bitmap the copy reads the source as it was before the copy.
TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
    Bitmap b = gdi_test::make_bitmap({"abcd", "efgh"}, letters);
    Context dc;
    dc.select(&b);
    gdi::bit_blt(dc, 1, 0, 3, 2, dc, 0, 0, Rop::srccopy);
    EXPECT_EQ(gdi_test::picture_of(b, letters), (Picture{"aabc", "eefg"}));
    gdi::bit_blt(dc, 0, 0, 4, 1, dc, 0, 1, Rop::srccopy);
    EXPECT_EQ(gdi_test::picture_of(b, letters), (Picture{"eefg", "eefg"}));
}

// The window surface is a view with padding at the end of each row; a copy
// into it writes the rows and never the padding.
TEST(BitBlt, IntoAViewWithPitch) {
    std::vector<Pixel> memory(3 * 2, 0xABCDEF);
    Bitmap view = Bitmap::view(memory.data(), 2, 2, 3 * int(sizeof(Pixel)));
    Bitmap s = gdi_test::make_bitmap({"ab", "cd"}, letters);
    Context dc, sc;
    dc.select(&view);
    sc.select(&s);
    gdi::bit_blt(dc, 0, 0, 2, 2, sc, 0, 0, Rop::srccopy);
    EXPECT_EQ(memory, (std::vector<Pixel>{1, 2, 0xABCDEF, 3, 4, 0xABCDEF}));
}

}  // namespace
