// What a watcher of a scripted run hears beyond its frames: each checked
// point and the state the run ended in, before the run is over.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "platform/loop/watcher.h"

namespace {

class NotingWatcher final : public loop::Watcher {
  public:
    bool wait_until(std::uint64_t) override { return true; }
    void show(loop::Picture& p, const std::vector<loop::Question*>&, bool) override {
        picture = &p;
    }
    void play_sound(std::string_view) override {}
    void ended() override { heard.push_back("ended"); }
    bool restarting() override { return false; }
    void checked(std::string_view state) override {
        // The picture shown last is the frame checked.
        const gdi::Bitmap* frame = picture != nullptr ? picture->draw() : nullptr;
        heard.push_back("checked " + std::string(state.substr(0, 12)) + " " +
                        std::to_string(frame != nullptr ? frame->width() : 0));
    }
    void finished(std::string_view state) override {
        heard.push_back("finished " + std::string(state.substr(0, 27)));
    }

    loop::Picture* picture = nullptr;
    std::vector<std::string> heard;
};

TEST(Watcher, HearsOfTheCheckedPointAndOfTheEndBeforeTheRunIsOver) {
    std::istringstream script("desktop 320 240\nstart\nadvance 100\nexpect {\"time\":99}\n");
    std::ostringstream out;
    std::ostringstream err;
    NotingWatcher watcher;
    EXPECT_EQ(simtool::run_sim(script, out, err, &watcher), 1);
    // By the end the script has stopped, and the program's loop with it.
    EXPECT_EQ(watcher.heard,
              (std::vector<std::string>{"checked {\"time\":100, 320",
                                        "finished {\"time\":100,\"running\":false", "ended"}));
}

}  // namespace
