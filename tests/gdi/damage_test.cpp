// What drawing changed, as a few boxes: how boxes merge, and that every
// drawing operation notes all it changes and nothing outside the bitmap. And
// drawing recorded to be played later: the same pixels as drawing at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Damage;
using gdi::Rect;

std::vector<Rect> sorted(const Damage& d) {
    std::vector<Rect> boxes(d.begin(), d.end());
    std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) {
        return std::tie(a.left, a.top, a.right, a.bottom) <
               std::tie(b.left, b.top, b.right, b.bottom);
    });
    return boxes;
}

std::vector<gdi::Pixel> pixels_of(const Bitmap& b) {
    std::vector<gdi::Pixel> all;
    for (int y = 0; y < b.height(); ++y) {
        all.insert(all.end(), b.row(y), b.row(y) + b.width());
    }
    return all;
}

std::vector<Rect> noted(const Damage& d) {
    return {d.begin(), d.end()};
}

struct NoteCase {
    const char* name;
    int limit;
    std::vector<Rect> added;
    std::vector<Rect> kept;
};

// Printed by name: as bytes, a case would also show its pointers and
// padding, which change from build to build, in the tests' names.
void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

const NoteCase note_cases[] = {
    {"as_they_come",
     8,
     {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 5, 15, 15}},
     {{0, 0, 10, 10}, {30, 0, 40, 10}, {5, 5, 15, 15}}},
    // A mask and then its picture: the second adds nothing.
    {"held_by_the_last", 8, {{0, 0, 10, 10}, {0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
    {"empty", 8, {{5, 5, 5, 9}, {9, 9, 3, 3}}, {}},
    {"past_the_limit",
     2,
     {{0, 0, 10, 10}, {100, 0, 110, 10}, {0, 50, 5, 60}, {200, 5, 201, 6}},
     {{0, 0, 201, 60}}},
};

class NoteTest : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteTest, Boxes) {
    Damage d(GetParam().limit);
    for (const Rect& box : GetParam().added) {
        d.add(box);
    }
    EXPECT_EQ(noted(d), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoteTest, testing::ValuesIn(note_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CoalesceCase {
    const char* name;
    int near;
    int limit;
    std::vector<Rect> added;
    std::vector<Rect> kept;  // in the order `sorted` gives
};

void PrintTo(const CoalesceCase& c, std::ostream* os) {
    *os << c.name;
}

const CoalesceCase coalesce_cases[] = {
    {"overlapping", 0, 8, {{0, 0, 10, 10}, {5, 5, 20, 12}}, {{0, 0, 20, 12}}},
    {"apart", 0, 8, {{0, 0, 10, 10}, {30, 0, 40, 10}}, {{0, 0, 10, 10}, {30, 0, 40, 10}}},
    {"side_by_side", 0, 8, {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
    // A gap of 4 columns by 10 rows adds 40 pixels.
    {"close", 40, 8, {{0, 0, 10, 10}, {14, 0, 24, 10}}, {{0, 0, 24, 10}}},
    {"not_close_enough",
     39,
     8,
     {{0, 0, 10, 10}, {14, 0, 24, 10}},
     {{0, 0, 10, 10}, {14, 0, 24, 10}}},
    // The third box joins the first two, which then meet the fourth.
    {"bridge",
     0,
     8,
     {{0, 0, 10, 10}, {20, 0, 30, 10}, {0, 20, 30, 30}, {5, 5, 25, 25}},
     {{0, 0, 30, 30}}},
    // Too many: the closest go together first.
    {"over_the_limit",
     0,
     2,
     {{0, 0, 10, 10}, {300, 0, 310, 10}, {315, 0, 320, 10}},
     {{0, 0, 10, 10}, {300, 0, 320, 10}}},
    {"limit_one", 0, 1, {{0, 0, 1, 1}, {50, 50, 51, 51}}, {{0, 0, 51, 51}}},
};

class CoalesceTest : public testing::TestWithParam<CoalesceCase> {};

TEST_P(CoalesceTest, Boxes) {
    const CoalesceCase& c = GetParam();
    Damage d(16);
    for (const Rect& box : c.added) {
        d.add(box);
    }
    d.coalesce(c.near, c.limit);
    EXPECT_EQ(sorted(d), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, CoalesceTest, testing::ValuesIn(coalesce_cases),
                         [](const auto& info) { return std::string(info.param.name); });

bool covered(const Damage& d, int x, int y) {
    return std::any_of(d.begin(), d.end(), [&](const Rect& b) { return b.contains(x, y); });
}

// Many boxes at random, noted past their limit or not, then coalesced: every
// pixel added stays covered, and the boxes left never overlap and never
// exceed the limit.
TEST(Damage, CoversAllThatWasAdded) {
    std::mt19937 gen(12);
    for (const int room : {50, 400}) {
        for (const int limit : {1, 3, 16}) {
            SCOPED_TRACE(std::to_string(room) + " " + std::to_string(limit));
            Damage d(room);
            std::vector<Rect> added;
            for (int i = 0; i < 300; ++i) {
                const int x = int(gen() % 250) - 50, y = int(gen() % 130) - 30;
                added.push_back({x, y, x + 1 + int(gen() % 30), y + 1 + int(gen() % 12)});
                d.add(added.back());
            }
            d.coalesce(64, limit);
            ASSERT_LE(d.size(), limit);
            for (const Rect& box : added) {
                for (int y = box.top; y < box.bottom; ++y) {
                    for (int x = box.left; x < box.right; ++x) {
                        ASSERT_TRUE(covered(d, x, y)) << x << "," << y;
                    }
                }
            }
            for (const Rect& a : d) {
                for (const Rect& b : d) {
                    EXPECT_TRUE(&a == &b || platform::intersection(a, b).empty());
                }
            }
        }
    }
}

// Each drawing operation, on a bitmap whose every pixel differs: what it
// changed lies inside what it noted, and what it noted inside the bitmap.
struct DrawCase {
    const char* name;
    std::function<void(Context& dc, Context& src)> draw;
    Rect noted;  // the box around all that was noted
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int side_w = 24;
constexpr int side_h = 16;

Bitmap sprite() {
    Bitmap s = Bitmap::color(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            s.set_pixel(x, y, 0x00FF00u + gdi::Pixel(x * 16 + y));
        }
    }
    return s;
}

Bitmap mono_sprite() {
    Bitmap s = Bitmap::mono(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            s.set_bit(x, y, (x + y) % 2 == 0);
        }
    }
    return s;
}

Bitmap colour_sprite = sprite();
Bitmap one_bit_sprite = mono_sprite();

Bitmap backdrop() {
    Bitmap b = Bitmap::color(side_w, side_h);
    for (int y = 0; y < side_h; ++y) {
        for (int x = 0; x < side_w; ++x) {
            b.set_pixel(x, y, gdi::Pixel(0x101010 + x * 0x100 + y));
        }
    }
    return b;
}

// The backdrop again, but for two pixels.
Bitmap nearly_the_backdrop() {
    Bitmap b = backdrop();
    b.set_pixel(6, 7, 0xABCDEF);
    b.set_pixel(9, 8, 0xABCDEF);
    return b;
}
Bitmap nearly = nearly_the_backdrop();

void with(Context& src, Bitmap& b) {
    src.select(&b);
}

const DrawCase draw_cases[] = {
    {"copy",
     [](Context& dc, Context& src) {
         with(src, colour_sprite);
         gdi::bit_blt(dc, 3, 4, 6, 5, src, 0, 0, gdi::Rop::srccopy);
     },
     {3, 4, 9, 9}},
    // A plain copy notes only what differed.
    {"copy_of_what_is_there",
     [](Context& dc, Context& src) {
         with(src, nearly);
         gdi::bit_blt(dc, 0, 0, side_w, side_h, src, 0, 0, gdi::Rop::srccopy);
     },
     {6, 7, 10, 9}},
    {"copy_over_the_edge",
     [](Context& dc, Context& src) {
         with(src, colour_sprite);
         gdi::bit_blt(dc, -2, side_h - 3, 6, 5, src, 0, 0, gdi::Rop::srcand);
     },
     {0, side_h - 3, 4, side_h}},
    {"mono_or",
     [](Context& dc, Context& src) {
         with(src, one_bit_sprite);
         gdi::bit_blt(dc, side_w - 4, 1, 6, 5, src, 1, 0, gdi::Rop::srcpaint);
     },
     {side_w - 4, 1, side_w, 6}},
    {"mono_in_the_targets_colours",
     [](Context& dc, Context& src) {
         with(src, one_bit_sprite);
         dc.set_text_color(0x0000FF);
         dc.set_bk_color(0x00FF00);
         gdi::bit_blt(dc, 7, 7, 6, 5, src, 0, 0, gdi::Rop::srccopy);
     },
     {7, 7, 13, 12}},
    {"within_itself",
     [](Context& dc, Context&) { gdi::bit_blt(dc, 2, 2, 8, 8, dc, 4, 3, gdi::Rop::srcinvert); },
     {2, 2, 10, 10}},
    {"copy_outside",
     [](Context& dc, Context& src) {
         with(src, colour_sprite);
         gdi::bit_blt(dc, side_w, 0, 6, 5, src, 0, 0, gdi::Rop::srccopy);
     },
     {}},
    {"pixels",
     [](Context& dc, Context&) {
         gdi::set_pixel(dc, 5, 6, 0x0000FF);
         gdi::set_pixel(dc, -1, 6, 0x0000FF);
         gdi::set_pixel(dc, 20, 2, 0x00FF00);
     },
     {5, 2, 21, 7}},
    {"rectangle_over_the_edge",
     [](Context& dc, Context&) {
         dc.set_pen_color(0x3366FF);
         dc.set_brush_color(0x112233);
         gdi::rectangle(dc, 18, -3, 30, 5);
     },
     {18, 0, side_w, 5}},
    // 'j' inks left of its pen and 'y' right of its advance: out of the cell.
    {"text_out_of_its_cell",
     [](Context& dc, Context&) { gdi::text_out(dc, 4, 2, "jy"); },
     {3, 2, 17, side_h}},
    {"text_over_the_edge",
     [](Context& dc, Context&) {
         dc.set_text_color(0x0000FF);
         dc.set_bk_color(0x00FFFF);
         gdi::text_out(dc, 10, 7, "ÉjÜ");
     },
     {10, 7, side_w, side_h}},
    {"text_left_and_above",
     [](Context& dc, Context&) { gdi::text_out(dc, -5, -6, "jg"); },
     {0, 0, 12, 10}},
};

class NotedTest : public testing::TestWithParam<DrawCase> {};

TEST_P(NotedTest, CoversWhatChanged) {
    Bitmap b = backdrop();
    const Bitmap before = b;
    b.track_damage(64);
    Context dc, src;
    dc.select(&b);
    GetParam().draw(dc, src);
    const Damage& d = b.damage();
    for (int y = 0; y < side_h; ++y) {
        for (int x = 0; x < side_w; ++x) {
            if (b.pixel(x, y) != before.pixel(x, y)) {
                EXPECT_TRUE(covered(d, x, y)) << x << "," << y;
            }
        }
    }
    const Rect noted = d.bounds();
    if (GetParam().noted.empty()) {
        EXPECT_TRUE(d.empty());
    } else if (std::string(GetParam().name).starts_with("text")) {
        // Glyphs fix the exact box; it stays within the cell's reach.
        EXPECT_TRUE(GetParam().noted.contains(noted));
        EXPECT_FALSE(noted.empty());
    } else {
        EXPECT_EQ(noted, GetParam().noted);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, NotedTest, testing::ValuesIn(draw_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Recorded on one context and later played: the same pixels as drawn then,
// and nothing drawn meanwhile into the bitmap that the context holds.
TEST_P(NotedTest, RecordedDrawsTheSame) {
    Bitmap drawn = backdrop();
    Context dc, src;
    dc.select(&drawn);
    GetParam().draw(dc, src);

    Bitmap played = backdrop();
    const Bitmap untouched = played;
    gdi::Recording recording;
    recording.start(side_w, side_h);
    Context recorder, recorder_src;
    recorder.select(&played);
    recorder.record_into(&recording);
    GetParam().draw(recorder, recorder_src);
    ASSERT_EQ(pixels_of(played), pixels_of(untouched));
    gdi::play(recording, played);
    EXPECT_EQ(pixels_of(played), pixels_of(drawn));
}

TEST(Damage, NotedOnlyWhileTracking) {
    Bitmap b = Bitmap::color(10, 10);
    Context dc;
    dc.select(&b);
    gdi::set_pixel(dc, 1, 1, 0xFFFFFF);
    EXPECT_TRUE(b.damage().empty());
    b.track_damage(4);
    gdi::rectangle(dc, 2, 2, 5, 5);
    b.set_pixel(8, 8, 0xFFFFFF);  // the bitmap's own member: not a drawing operation
    EXPECT_EQ(noted(b.damage()), (std::vector<Rect>{{2, 2, 5, 5}}));
    b.clear({3, 3, 20, 20});
    EXPECT_EQ(b.pixel(3, 3), 0u);
    EXPECT_EQ(b.pixel(8, 8), 0u);
    EXPECT_EQ(b.pixel(1, 1), 0xFFFFFFu);
}

}  // namespace
