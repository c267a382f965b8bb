// Explosions through whole-game scenes.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene.h"

namespace {

// An explosion never skipped is drawn on 199 passes and gone on the 200th;
// made with sub-image 1 it shows the X for 9 passes, then each picture for
// 10. The X has its corner set, the plus its centre only.
TEST(Robbanasok, DrawnOn199Passes) {
    std::string script = empty_game + "clear csillagok\nadd robbanasok 300 300 1 200 10\n";
    for (int i = 0; i < 200; ++i) {
        script += "paint\npixel 307 307\npixel 300 300\n";
    }
    script += "state\n";
    const Scene j = run_scene(script);
    ASSERT_EQ(j.pixels.size(), 400u);
    for (int menet = 1; menet <= 200; ++menet) {
        const std::string& kozep = j.pixels[std::size_t(2 * (menet - 1))];
        const std::string& sarok = j.pixels[std::size_t(2 * (menet - 1) + 1)];
        EXPECT_EQ(kozep, menet < 200 ? "#FFFFFF" : "#000000") << menet;
        const bool x_alaku = menet < 200 && (menet < 10 || (menet - 10) / 10 % 2 == 1);
        EXPECT_EQ(sarok, x_alaku ? "#FFFFFF" : "#000000") << menet;
    }
    EXPECT_TRUE(j.last()["robbanasok"].empty());
}

// Five reaching the end in one pass: the first, third and fifth go; the
// second goes a pass later and the fourth two passes later, undrawn.
TEST(Robbanasok, TheSkipBehindAnErasedOne) {
    std::string script = empty_game;
    for (int i = 0; i < 5; ++i) {
        script += "add robbanasok " + std::to_string(100 + 20 * i) + " 300 1 1 10\n";
    }
    script += "paint\nstate\npaint\nstate\npaint\nstate\n";
    const Scene j = run_scene(script);
    const auto xek = [&](std::size_t i) {
        std::vector<int> x;
        for (const auto& r : j.states[i]["robbanasok"]) {
            x.push_back(r["xhely"]);
            EXPECT_EQ(r["letezikido"], 1);  // never aged while passed over
        }
        return x;
    };
    EXPECT_EQ(xek(0), (std::vector<int>{120, 160}));
    EXPECT_EQ(xek(1), (std::vector<int>{160}));
    EXPECT_TRUE(xek(2).empty());
}

TEST(Robbanasok, OverlappingExplosionsMerge) {
    const Scene j = run_scene(empty_game +
                              "clear csillagok\nadd robbanasok 300 300 1 200 10\n"
                              "add robbanasok 300 300 2 200 10\npaint\npixel 300 300\n"
                              "pixel 307 300\npixel 301 301\n");
    EXPECT_EQ(j.pixels, (std::vector<std::string>{"#FFFFFF", "#FFFFFF", "#FFFFFF"}));
}

}  // namespace
