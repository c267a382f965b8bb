// The window's rectangle from what the window manager really gave: its
// client area and frame, of which no more counts than the program's reach.
#include "platform/sdl/outer_rect.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using platform::Rect;
using sdl::FrameExtents;
using sdl::Reach;

// A 1920 x 1050 field, and the game's reach: 11 px across, 26 down.
constexpr Reach field{1920, 1050, 11, 26};

struct Case {
    const char* what;
    Rect client;
    FrameExtents frame;
    Reach reach;
    Rect outer;
};

TEST(OuterRect, CountsTheFrameAsFarAsItReaches) {
    const Case cases[] = {
        {"a frame within reach counts whole",
         {1, 20, 1919, 1045},
         {1, 1, 20, 5},
         field,
         {0, 0, 1920, 1050}},
        {"a tall caption counts as far as it reaches",
         {0, 37, 1920, 1050},
         {0, 0, 37, 0},
         field,
         {0, 11, 1920, 1050}},
        {"the caption gives way before the bottom edge",
         {5, 24, 1915, 1049},
         {5, 5, 24, 5},
         field,
         {0, 3, 1920, 1054}},
        {"the left edge gives way before the right one",
         {8, 20, 808, 620},
         {8, 8, 20, 4},
         field,
         {5, 0, 816, 624}},
        {"a client area beyond the picture ends the rectangle inside it",
         {0, 0, 1920, 1080},
         {},
         field,
         {0, 0, 1920, 1076}},
        {"without a limit the frame counts whole",
         {5, 24, 1915, 1049},
         {5, 5, 24, 5},
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         {0, 0, 1920, 1054}},
        {"no frame, no reach: the client area",
         {10, 10, 74, 58},
         {},
         {64, 48, 0, 0},
         {10, 10, 74, 58}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::outer_rect(c.client, c.frame, c.reach), c.outer) << c.what;
    }
}

TEST(OuterRect, TheClientAreaWithinAnOuterRectangle) {
    EXPECT_EQ(sdl::client_within({0, 27, 1920, 1080}, {5, 5, 29, 5}), (Rect{5, 56, 1915, 1075}));
    EXPECT_EQ(sdl::client_within({0, 0, 64, 48}, {}), (Rect{0, 0, 64, 48}));
    // A frame larger than the window still leaves a pixel to draw into.
    EXPECT_EQ(sdl::client_within({0, 0, 20, 20}, {15, 15, 15, 15}), (Rect{15, 15, 16, 16}));
}

}  // namespace

// Weston's usable area beside its panel, and a small one: restored, the
// window and a title bar of 40 px with 24 px of shadow round it stay inside.
TEST(OuterRect, ARestoredWindowFitsWhereItWasMaximised) {
    for (const Rect usable : {Rect{0, 32, 1920, 1080}, Rect{0, 0, 640, 480}}) {
        const Rect restored = sdl::restored_within(usable);
        const Rect framed{restored.left - 24, restored.top - 40 - 24, restored.right + 24,
                          restored.bottom + 24};
        EXPECT_LE(framed.width(), usable.width());
        EXPECT_LE(framed.height(), usable.height());
        EXPECT_TRUE(usable.contains(restored));
    }
}
