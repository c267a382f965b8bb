// What a watcher of a scripted run is told: the frames it wants, each checked
// point and the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "platform/loop/watcher.h"

namespace {

class NotingWatcher final : public loop::Watcher {
  public:
    explicit NotingWatcher(bool frames) : frames_(frames) {}

    bool wait_until(std::uint64_t) override { return true; }
    void show(gdi::Bitmap&, const std::vector<loop::Question*>&) override { ++shown; }
    void play_sound(std::string_view) override {}
    bool wants_frame() override { return frames_; }
    void checked(std::string_view state, const gdi::Bitmap* frame) override {
        points.push_back({std::string(state), frame != nullptr ? frame->width() : 0});
    }
    void finished(std::string_view state, const gdi::Bitmap* frame) override {
        final_state = state;
        final_width = frame != nullptr ? frame->width() : 0;
        ++ends;
    }

    struct Point {
        std::string state;
        int width;
    };
    int shown = 0;
    std::vector<Point> points;
    std::string final_state;
    int final_width = 0;
    int ends = 0;

  private:
    bool frames_;
};

TEST(Watcher, HearsOfTheCheckedPointAndOfTheEndWhenAnExpectFails) {
    for (const bool frames : {true, false}) {
        std::istringstream script(
            "desktop 320 240\nstart\nadvance 100\nexpect {\"time\":99}\nadvance 50\n");
        std::ostringstream out;
        std::ostringstream err;
        NotingWatcher watcher(frames);
        EXPECT_EQ(simtool::run_sim(script, out, err, &watcher), 1);
        // The first paint and four ticks; the run stops at the expect.
        EXPECT_EQ(watcher.shown, frames ? 5 : 0) << frames;
        ASSERT_EQ(watcher.points.size(), 1u);
        EXPECT_TRUE(watcher.points[0].state.starts_with("{\"time\":100,"));
        EXPECT_EQ(watcher.points[0].width, 320);
        EXPECT_EQ(watcher.ends, 1);
        // By then the script has ended, and the program's loop with it.
        EXPECT_TRUE(watcher.final_state.starts_with("{\"time\":100,\"running\":false,"));
        EXPECT_EQ(watcher.final_width, 320);
    }
}

}  // namespace
