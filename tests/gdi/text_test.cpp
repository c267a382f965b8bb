#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/font_face.h"
#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi.h"
#include "tests/support/scratch_dir.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Pixel;

constexpr Pixel backdrop = 0x123456;

Bitmap filled(int w, int h, Pixel p) {
    Bitmap b = Bitmap::color(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.set_pixel(x, y, p);
        }
    }
    return b;
}

struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    bool any() const { return right >= 0; }
};

// Where pixels other than `paper` lie.
Ink ink_of(const Bitmap& b, Pixel paper) {
    Ink ink;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (b.pixel(x, y) != paper) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

Ink drawn_ink(const char* text, const gdi::Font* font = nullptr) {
    Bitmap b = filled(120, 40, 0xFFFFFF);
    Context dc;
    dc.select(&b);
    dc.select(font);
    gdi::text_out(dc, 2, 2, text);
    return ink_of(b, 0xFFFFFF);
}

TEST(SystemFont, BoldBuiltInSixteenPixelCell) {
    const gdi::Font& f = gdi::system_font();
    EXPECT_EQ(f.height(), 16);
    EXPECT_TRUE(f.built_in());
    EXPECT_EQ(f.family(), "DejaVu Sans");
}

// The lives label at x = 4 must end before the score label at x = 80.
TEST(SystemFont, LivesLabelEndsBeforeTheScoreLabel) {
    const Context dc;
    const gdi::TextSize size = gdi::text_extent(dc, "ÉLETEID:");
    EXPECT_EQ(size.cy, 16);
    EXPECT_GT(size.cx, 40);
    EXPECT_LT(4 + size.cx, 80);
}

// Opaque: the box of advance width by cell height is the background colour
// wherever no glyph is, and nothing outside the box changes.
TEST(TextOut, OpaqueBoxOfExtentSize) {
    Bitmap b = filled(200, 40, backdrop);
    Context dc;
    dc.select(&b);
    const gdi::TextSize size = gdi::text_extent(dc, "ÜZEMANYAG:");
    gdi::text_out(dc, 4, 4, "ÜZEMANYAG:");
    const Ink box = ink_of(b, backdrop);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.right, 4 + size.cx - 1);
    EXPECT_EQ(box.bottom, 4 + size.cy - 1);
    int black = 0;
    for (int y = 4; y < 4 + size.cy; ++y) {
        for (int x = 4; x < 4 + size.cx; ++x) {
            const Pixel p = b.pixel(x, y);
            const unsigned r = p >> 16, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            ASSERT_TRUE(r == g && g == bl) << "not a grey between black and white at " << x;
            black += p == 0;
        }
    }
    EXPECT_GT(black, 20);
    EXPECT_EQ(b.pixel(4, 4), 0xFFFFFFu);  // leading above the glyphs
}

// Antialiased edges mix the text colour into the background colour only.
TEST(TextOut, UsesTheContextColours) {
    Bitmap b = filled(100, 30, backdrop);
    Context dc;
    dc.select(&b);
    dc.set_text_color(0x0000FF);  // red
    dc.set_bk_color(0xFF0000);    // blue
    gdi::text_out(dc, 0, 0, "PONTJAID:");
    const gdi::TextSize size = gdi::text_extent(dc, "PONTJAID:");
    bool red = false, mixed = false;
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const Pixel p = b.pixel(x, y);
            ASSERT_EQ((p >> 8) & 0xFF, 0u);
            ASSERT_EQ(((p >> 16) & 0xFF) + (p & 0xFF), 255u) << "blend loses light at " << x;
            red = red || p == 0xFF0000;
            mixed = mixed || (p != 0xFF0000 && p != 0x0000FF);
        }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(mixed);
}

// Some glyphs ink beyond their advance or below the cell; there they mix with
// the scene instead of the box.
TEST(TextOut, GlyphsReachOutOfTheCellOverTheScene) {
    const gdi::FontHandle font = gdi::create_font({.height = 28, .face = "DejaVu Sans"});
    for (const char* text : {"J", "f", "_"}) {
        Bitmap b = filled(60, 50, backdrop);
        Context dc;
        dc.select(&b);
        dc.select(font.get());
        const gdi::TextSize size = gdi::text_extent(dc, text);
        gdi::text_out(dc, 10, 10, text);
        int beyond = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                const bool cell = x >= 10 && x < 10 + size.cx && y >= 10 && y < 10 + size.cy;
                beyond += !cell && b.pixel(x, y) != backdrop;
            }
        }
        EXPECT_GT(beyond, 0) << text;
    }
}

// A text drawn again is copied from its first drawing: whatever was drawn in
// between, in whatever colours, it looks exactly as a font that draws it for
// the first time draws it, over the scene where its glyphs leave the cell.
TEST(TextOut, DrawnAgainLooksAsTheFirstTime) {
    struct Variant {
        const char* text;
        gdi::ColorRef ink;
        gdi::ColorRef paper;
        int x;
    };
    std::vector<Variant> variants;
    // 'J' inks left of its cell, 'f' right of it and '_' below it.
    for (const char* text : {"Jf_", "ÉLETEID:", "120", "125", "_Wf"}) {
        variants.push_back({text, 0x000000, 0xFFFFFF, 3});
        variants.push_back({text, 0x0000FF, 0xFFFFFF, 3});
        variants.push_back({text, 0x000000, 0x00FF00, 3});
        variants.push_back({text, 0x000000, 0xFFFFFF, -4});
    }
    const gdi::FontRequest request{.height = 28, .face = "DejaVu Sans"};
    const gdi::FontHandle busy = gdi::create_font(request);
    auto draw = [](const gdi::Font& font, const Variant& v) {
        Bitmap b = filled(160, 40, backdrop);
        Context dc;
        dc.select(&b);
        dc.select(&font);
        dc.set_text_color(v.ink);
        dc.set_bk_color(v.paper);
        gdi::text_out(dc, v.x, 5, v.text);
        std::vector<Pixel> pixels;
        for (int y = 0; y < b.height(); ++y) {
            pixels.insert(pixels.end(), b.row(y), b.row(y) + b.width());
        }
        return pixels;
    };
    std::vector<std::vector<Pixel>> first;
    for (const Variant& v : variants) {
        first.push_back(draw(*gdi::create_font(request), v));
    }
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < variants.size(); ++i) {
            EXPECT_EQ(draw(*busy, variants[i]), first[i])
                << variants[i].text << " " << i << ", round " << round;
        }
    }
}

// Each accented capital or small letter reaches higher than its plain one;
// a decoding that broke the two bytes apart would draw something else.
struct AccentCase {
    const char* accented;
    const char* plain;
};

// Printed as its letters: as bytes, a case would show its pointers, which
// change from build to build, in the tests' names.
void PrintTo(const AccentCase& c, std::ostream* os) {
    *os << c.accented << " over " << c.plain;
}

class AccentTest : public testing::TestWithParam<AccentCase> {};

TEST_P(AccentTest, AccentAboveTheLetter) {
    const Ink accented = drawn_ink(GetParam().accented);
    const Ink plain = drawn_ink(GetParam().plain);
    ASSERT_TRUE(accented.any() && plain.any());
    EXPECT_LT(accented.top, plain.top);
    EXPECT_EQ(accented.bottom, plain.bottom);
    const Context dc;
    EXPECT_EQ(gdi::text_extent(dc, GetParam().accented).cx,
              gdi::text_extent(dc, GetParam().plain).cx);
}

INSTANTIATE_TEST_SUITE_P(Hungarian, AccentTest,
                         testing::Values(AccentCase{"É", "E"}, AccentCase{"é", "e"},
                                         AccentCase{"Ü", "U"}));

// Broken UTF-8 draws a replacement glyph per bad byte and never reads past
// the string.
class BrokenUtf8Test : public testing::TestWithParam<std::string> {};

TEST_P(BrokenUtf8Test, ReadsAsReplacementCharacters) {
    const Context dc;
    const int replacement = gdi::text_extent(dc, "\xEF\xBF\xBD").cx;
    ASSERT_GT(replacement, 0);
    const std::string& text = GetParam();
    EXPECT_EQ(gdi::text_extent(dc, text).cx % replacement, 0);
    EXPECT_GE(gdi::text_extent(dc, text).cx, replacement);
    Bitmap b = Bitmap::color(64, 20);
    Context out;
    out.select(&b);
    gdi::text_out(out, 0, 0, text);
}

INSTANTIATE_TEST_SUITE_P(Bytes, BrokenUtf8Test,
                         testing::Values(std::string("\xC3"), std::string("\xFF"),
                                         std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
                                         std::string("\xF4\x90\x80\x80"), std::string("\xE2\x82")));

TEST(TextExtent, EmptyStringHasTheCellHeight) {
    const Context dc;
    const gdi::TextSize size = gdi::text_extent(dc, "");
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 16);
    Bitmap b = filled(4, 4, backdrop);
    Context out;
    out.select(&b);
    gdi::text_out(out, 0, 0, "");
    EXPECT_FALSE(ink_of(b, backdrop).any());
}

TEST(TextExtent, SumOfTheParts) {
    const Context dc;
    EXPECT_EQ(gdi::text_extent(dc, "PONT").cx + gdi::text_extent(dc, "JAID:").cx,
              gdi::text_extent(dc, "PONTJAID:").cx);
}

// Text that runs off any edge is cut at the bitmap.
TEST(TextOut, ClippedAtEveryEdge) {
    for (const auto& [x, y] : {std::pair{-7, 3}, {20, 3}, {5, -9}, {5, 12}, {-500, -500}}) {
        Bitmap b = filled(30, 20, backdrop);
        Context dc;
        dc.select(&b);
        gdi::text_out(dc, x, y, "MIRVANTO");
        const Ink box = ink_of(b, backdrop);
        if (x == -500) {
            EXPECT_FALSE(box.any());
            continue;
        }
        EXPECT_EQ(box.left, std::max(x, 0));
        EXPECT_EQ(box.top, std::max(y, 0));
        EXPECT_EQ(box.bottom, std::min(y + 16, 20) - 1);
    }
}

TEST(TextOut, OnAMonoBitmapOnlyBlackAndWhite) {
    Bitmap b = Bitmap::mono(60, 16);
    Context dc;
    dc.select(&b);
    gdi::text_out(dc, 0, 0, "ÉLET");
    int set = 0, clear = 0;
    for (int x = 0; x < 60; ++x) {
        for (int y = 0; y < 16; ++y) {
            (b.bit(x, y) ? set : clear) += 1;
        }
    }
    EXPECT_GT(set, 100);
    EXPECT_GT(clear, 40);
}

TEST(TextOut, WithoutBitmapDoesNothing) {
    Context dc;
    gdi::text_out(dc, 0, 0, "MIRVANTO");
    EXPECT_EQ(dc.bitmap(), nullptr);
}

// Without the installed families (as everywhere but the window), every
// request gets the built-in face at the asked cell height: the title's
// "Asimov" and an installed "DejaVu Sans" alike.
TEST(CreateFont, WithoutInstalledFamiliesTheBuiltInFaceStandsIn) {
    for (const char* family :
         {"Asimov", "DejaVu Sans", "Mirvanto No Such Face", "", "Sans:weight=bold"}) {
        const gdi::FontHandle f = gdi::create_font({.height = 28, .face = family});
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->built_in()) << family;
        EXPECT_EQ(f->family(), "DejaVu Sans");
        EXPECT_EQ(f->height(), 28);
        Context dc;
        dc.select(f.get());
        EXPECT_EQ(gdi::text_extent(dc, "MIRVANTO v.: 1.2").cy, 28);
    }
}

TEST(CreateFont, TitleFontIsRegularNotBold) {
    const gdi::FontHandle regular = gdi::create_font({.height = 16, .face = "No Such Face"});
    const gdi::FontHandle bold =
        gdi::create_font({.height = 16, .weight = 700, .face = "No Such Face"});
    Context r, b;
    r.select(regular.get());
    b.select(bold.get());
    EXPECT_LT(gdi::text_extent(r, "ÉLETEID:").cx, gdi::text_extent(b, "ÉLETEID:").cx);
    EXPECT_EQ(gdi::text_extent(b, "ÉLETEID:").cx, gdi::text_extent(Context{}, "ÉLETEID:").cx);
}

// With the installed families, as the window has them, a family that is
// installed is used from the system, whatever its case.
TEST(CreateFont, InstalledFamilyComesFromTheSystem) {
    struct Finder {
        Finder() { gdi::use_installed_families(gdi::find_installed_family); }
        ~Finder() { gdi::use_installed_families(nullptr); }
    } finder;
    for (const char* family : {"DejaVu Sans", "dejavu SANS"}) {
        const gdi::FontHandle f = gdi::create_font({.height = 20, .face = family});
        EXPECT_FALSE(f->built_in()) << family;
        EXPECT_EQ(f->family(), "DejaVu Sans");
        EXPECT_EQ(f->height(), 20);
    }
}

TEST(CreateFont, CellHeightsAreKept) {
    for (int cell : {8, 13, 28, 40}) {
        const gdi::FontHandle f = gdi::create_font({.height = cell, .face = "Asimov"});
        EXPECT_EQ(f->height(), cell);
        const Ink ink = drawn_ink("ÉgÜ", f.get());
        EXPECT_GE(ink.top, 2);
        EXPECT_LE(ink.bottom, 2 + cell - 1) << "glyphs leave the cell at " << cell;
    }
}

// The face file that fontconfig names is read like any other file: one that
// is not a regular file is not waited on, and the built-in face stands in.
TEST(FontFile, OnlyARegularFileIsOpened) {
    const testsupport::ScratchDir dir;
    ASSERT_EQ(mkfifo(dir.file("fifo.ttf").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.ttf"));
    for (const char* name : {"fifo.ttf", "folder.ttf"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(gdi::open_file_face(dir.file(name), 0, 28), nullptr) << name;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(dir.file(name) + ": not a regular file but a "), std::string::npos)
            << told;
        EXPECT_NE(told.find("; a built-in typeface stands in"), std::string::npos) << told;
    }
}

}  // namespace
