/*
 * Pins down who owns a bitmap's pixels through copies, moves and views, what clearing touches, and
 * which defaults a drawing context starts with and hands back when they are replaced. Tests build
 * their own bitmaps and contexts and share no state. The colour conversions are checked at compile
 * time, so a wrong one stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using gdi::Bitmap;

TEST(Bitmap, NewBitmapsStartBlackOrClear) {
    const Bitmap c = Bitmap::color(3, 2);
    const Bitmap m = Bitmap::mono(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(c.pixel(x, y), 0u);
            EXPECT_FALSE(m.bit(x, y));
            EXPECT_EQ(m.pixel(x, y), 0u);
        }
    }
    EXPECT_EQ(c.format(), gdi::Format::color);
    EXPECT_EQ(m.format(), gdi::Format::mono);
}

TEST(Bitmap, NoSizeIsEmpty) {
    EXPECT_TRUE(Bitmap().empty());
    EXPECT_TRUE(Bitmap::color(0, 5).empty());
    EXPECT_TRUE(Bitmap::mono(5, -1).empty());
    EXPECT_TRUE(Bitmap::view(nullptr, 4, 4, 16).empty());
}

TEST(Bitmap, CopiesOwnTheirPixels) {
    Bitmap a = Bitmap::color(2, 2);
    a.set_pixel(1, 1, 0x112233);
    Bitmap b = a;
    b.set_pixel(1, 1, 0x445566);
    EXPECT_EQ(a.pixel(1, 1), 0x112233u);
    EXPECT_EQ(b.pixel(1, 1), 0x445566u);
    Bitmap c;
    c = b;
    // Written after the assignment, so c still reading 0 here shows that assignment copied the
    // pixels too.
    b.set_pixel(0, 0, 0x778899);
    EXPECT_EQ(c.pixel(0, 0), 0u);
    EXPECT_EQ(c.pixel(1, 1), 0x445566u);
}

TEST(Bitmap, MovesKeepThePixelsAndEmptyTheSource) {
    Bitmap a = Bitmap::color(2, 1);
    a.set_pixel(1, 0, 0xABCDEF);
    Bitmap b = std::move(a);
    EXPECT_EQ(b.pixel(1, 0), 0xABCDEFu);
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): the state is promised
    // Starts as a 1 x 1 mono bitmap, so the move has to replace format and size as well as pixels.
    Bitmap c = Bitmap::mono(1, 1);
    c = std::move(b);
    EXPECT_EQ(c.format(), gdi::Format::color);
    EXPECT_EQ(c.pixel(1, 0), 0xABCDEFu);
    EXPECT_TRUE(b.empty());  // NOLINT(bugprone-use-after-move)
}

// Unlike a bitmap that owns its pixels, a copied view points at the same memory. The pitch is in
// bytes: rows are 4 pixels apart though only 3 are visible, so pixel (2, 1) is memory[4 + 2].
TEST(Bitmap, ViewsShareTheForeignMemory) {
    std::vector<gdi::Pixel> memory(4 * 2, 0x777777);
    Bitmap v = Bitmap::view(memory.data(), 3, 2, 4 * int(sizeof(gdi::Pixel)));
    Bitmap copy = v;
    copy.set_pixel(2, 1, 0x010203);
    EXPECT_EQ(memory[4 + 2], 0x010203u);
    EXPECT_EQ(v.pixel(2, 1), 0x010203u);
}

// Clearing a view leaves the padding at the end of its rows alone.
TEST(Bitmap, ClearBlackensEveryPixelAndNothingElse) {
    std::vector<gdi::Pixel> memory(4 * 2, 0x777777);
    Bitmap v = Bitmap::view(memory.data(), 3, 2, 4 * int(sizeof(gdi::Pixel)));
    v.clear();
    EXPECT_EQ(memory, (std::vector<gdi::Pixel>{0, 0, 0, 0x777777, 0, 0, 0, 0x777777}));

    Bitmap c = Bitmap::color(2, 2);
    c.set_pixel(1, 1, 0xFFFFFF);
    c.clear();
    EXPECT_EQ(c.pixel(1, 1), 0u);
    Bitmap m = Bitmap::mono(2, 2);
    m.set_bit(0, 1, true);
    m.clear();
    EXPECT_FALSE(m.bit(0, 1));
}

TEST(Context, FreshDefaults) {
    const gdi::Context dc;
    EXPECT_EQ(dc.bitmap(), nullptr);
    EXPECT_EQ(dc.text_color(), 0x000000u);
    EXPECT_EQ(dc.bk_color(), 0xFFFFFFu);
    EXPECT_EQ(dc.pen_color(), 0x000000u);
    EXPECT_EQ(dc.brush_color(), 0xFFFFFFu);
    // With no font selected, font() gives the system font and not null.
    EXPECT_EQ(&dc.font(), &gdi::system_font());
}

// Each setter returns the previous value, which lets a caller restore it later. For fonts that
// value is the selected pointer: null after a fresh start, even though font() then refers to the
// system font.
TEST(Context, SelectAndSetReturnWhatWasThere) {
    gdi::Context dc;
    Bitmap a = Bitmap::color(1, 1), b = Bitmap::color(1, 1);
    EXPECT_EQ(dc.select(&a), nullptr);
    EXPECT_EQ(dc.select(&b), &a);
    EXPECT_EQ(dc.set_text_color(0x123456), 0x000000u);
    EXPECT_EQ(dc.set_text_color(0x000001), 0x123456u);
    EXPECT_EQ(dc.set_bk_color(0x010101), 0xFFFFFFu);
    EXPECT_EQ(dc.set_pen_color(0x020202), 0x000000u);
    EXPECT_EQ(dc.set_brush_color(0x030303), 0xFFFFFFu);
    const gdi::FontHandle title = gdi::create_font({.height = 28, .face = "Asimov"});
    EXPECT_EQ(dc.select(title.get()), nullptr);
    EXPECT_EQ(&dc.font(), title.get());
    EXPECT_EQ(dc.select(static_cast<const gdi::Font*>(nullptr)), title.get());
    EXPECT_EQ(&dc.font(), &gdi::system_font());
}

// The conversion swaps the outer two bytes and keeps green: CC 48 3F becomes 3F 48 CC. Doing it
// twice gives the start value, so both directions follow one rule.
static_assert(gdi::to_pixel(0xCC483F) == 0x3F48CC);
static_assert(gdi::to_colorref(0x3F48CC) == 0xCC483F);
static_assert(gdi::to_pixel(0x00F2FF) == 0xFFF200);

}  // namespace
