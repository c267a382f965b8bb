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
    bool wait_until(std::uint64_t ms) override { return ms < stop_at; }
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
        final_state = state;
    }
    std::uint64_t max_desktop_pixels() const override { return max_pixels; }

    std::uint64_t stop_at = UINT64_MAX;
    std::uint64_t max_pixels = UINT64_MAX;
    std::string final_state;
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

// Where the script ends with the game still running, or the watcher stops
// it there, the watcher hears the state mirvanto-sim's `state` gives there
// (running, no exit code), not the one of the program ended after it.
TEST(Watcher, HearsTheStateWhereTheScriptStopped) {
    const std::string script = "desktop 320 240\nstart\nadvance 1500\n";
    struct Case {
        std::uint64_t stop_at;
        std::string ends_like;  // the script whose end mirvanto-sim states
    };
    for (const Case& c :
         {Case{UINT64_MAX, script}, Case{1000, "desktop 320 240\nstart\nadvance 975\n"}}) {
        std::istringstream in(script);
        std::ostringstream out;
        std::ostringstream err;
        NotingWatcher watcher;
        watcher.stop_at = c.stop_at;
        EXPECT_EQ(simtool::run_sim(in, out, err, &watcher), 0) << err.str();
        const simtool::SimResult sim = simtool::run_sim_script(c.ends_like + "state\n");
        EXPECT_EQ(watcher.final_state + "\n", sim.out) << c.stop_at;
        EXPECT_NE(watcher.final_state.find("\"running\":true,\"exit_code\":null"),
                  std::string::npos);
    }
}

// A desktop larger than the watcher holds is refused at its line, before
// the program starts; one that fits runs.
TEST(Watcher, RefusesADesktopLargerThanItHolds) {
    for (const auto& [desktop, status] :
         std::vector<std::pair<std::string, int>>{{"320 240", 0}, {"321 240", 2}, {"64 1200", 0}}) {
        std::istringstream in("desktop " + desktop + "\nstart\nadvance 100\n");
        std::ostringstream out;
        std::ostringstream err;
        NotingWatcher watcher;
        watcher.max_pixels = 320 * 240;
        EXPECT_EQ(simtool::run_sim(in, out, err, &watcher), status) << desktop;
        if (status != 0) {
            // After the program's name, whichever test set it.
            EXPECT_TRUE(
                err.str().ends_with(": line 1: desktop 321 x 240: more than this replay "
                                    "can hold (at most 76800 pixels)\n"))
                << err.str();
            EXPECT_EQ(watcher.picture, nullptr);
        }
    }
}

}  // namespace
