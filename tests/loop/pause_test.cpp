// The player's pause and the hold of a window out of sight: while the loop
// holds, nothing reaches the program and its timers wait, and only the key
// that resumes counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/vk.h"
#include "tests/loop/world.h"
#include "tests/support/stand_in_host.h"

namespace {

namespace vk = platform::vk;
using loop::Message;
using loop::MessageKind;

// A base class rather than a member: bases are built in the order they are listed, so the clock
// exists before StandInHost is handed a reference to it.
struct Clock {
    loop::VirtualClock clock;
};

// Time passes only while the loop waits, up to the next input or deadline;
// the window notes what it gets, with the time, and whether LEFT reads as
// pressed at each timer.
class PausingHost final : private Clock, private loop::Source, public testsupport::StandInHost {
  public:
    PausingHost(bool title, std::uint64_t end)
        : StandInHost(clock, static_cast<loop::Source&>(*this)), end_(end) {
        set_title_shown([title] { return title; });
        create_window({}, [this](const Message& m) {
            // The create message is answered but not logged, so the expected logs start with the
            // first timer or input.
            if (m.kind == MessageKind::create) {
                return 0L;
            }
            std::string line = std::to_string(clock.now_ms()) + " " + looptest::describe(m);
            // The key state is sampled inside the timer's handler, so the log shows what a program
            // polling the keyboard would read at that moment, as in "100 timer 1 LEFT".
            if (m.kind == MessageKind::timer && async_key_state(vk::left)) {
                line += " LEFT";
            }
            log.push_back(line);
            return m.kind == MessageKind::destroy ? 0 : default_window_procedure(m);
        });
        // Unheld, the timer comes at 100, 200 and 300; a gap in that series is how a case sees the
        // hold.
        set_timer(1, 100);
    }

    // Times are on the virtual clock, and actions set for the same moment run in the order they
    // were added.
    void at(std::uint64_t ms, std::function<void(PausingHost&)> action) {
        actions_.emplace(ms, std::move(action));
    }
    void run() {
        Message m;
        while (get_message(m)) {
            dispatch_message(m);
        }
    }

    using LoopHost::hold_away;
    using LoopHost::post_close;
    using LoopHost::post_system_key;
    using LoopHost::press_key;
    using LoopHost::release_key;
    std::vector<std::string> log;

  private:
    bool may_deliver(loop::MessageLoop&) override {
        while (!actions_.empty() && actions_.begin()->first <= clock.now_ms()) {
            // Copied and erased before it runs, so the action is free to add others and cannot be
            // run twice.
            const auto action = actions_.begin()->second;
            actions_.erase(actions_.begin());
            action(*this);
        }
        return true;
    }
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline) override {
        // The earliest of deadline, end and next action wins: with the timer due at 200 and an
        // action at 150, the clock goes to 150. Without a deadline, the end stands in for it.
        std::uint64_t next = std::min(deadline.value_or(end_), end_);
        if (!actions_.empty()) {
            next = std::min(next, actions_.begin()->first);
        }
        // Tested before the clock moves, so a wait that reaches the end still lets the loop
        // deliver what is due then, such as the timer at 300; the next wait abandons the loop.
        if (clock.now_ms() >= end_) {
            loop.abandon();
        }
        // A deadline already past must not turn the clock back.
        clock.set(std::max(clock.now_ms(), next));
    }

    std::uint64_t end_;
    std::multimap<std::uint64_t, std::function<void(PausingHost&)>> actions_;
};

auto press(std::uint32_t vk) {
    // The key is captured by value, as the action runs long after this function has returned.
    return [vk](PausingHost& h) { h.press_key(vk); };
}
auto release(std::uint32_t vk) {
    return [vk](PausingHost& h) { h.release_key(vk); };
}
// Pressed and let go, as a key is struck.
auto strike(std::uint32_t vk) {
    // Both happen at the same virtual moment, so no timer can fall between them.
    return [vk](PausingHost& h) {
        h.press_key(vk);
        h.release_key(vk);
    };
}

TEST(Pause, HoldsTheLoopUntilTheKeyThatResumes) {
    struct Case {
        const char* name;
        bool title;
        std::vector<std::pair<std::uint64_t, std::function<void(PausingHost&)>>> actions;
        std::vector<std::string> log;
    };
    // In the second case the hold lasts from 150 to 250: the timer due at 200 comes at 250, and
    // the next still at 300, not 350. Neither P nor the control key pressed at 160 appears in the
    // log.
    const std::vector<Case> cases = {
        {"P on the title screen is a key like any other",
         true,
         {{150, strike('P')}},
         {"100 timer 1", "150 key 0x50", "200 timer 1", "300 timer 1"}},
        {"P in play holds the timers and every other key until P again; a timer "
         "missed meanwhile comes once, late",
         false,
         {{150, strike('P')}, {160, press(vk::control)}, {250, strike('P')}},
         {"100 timer 1", "250 timer 1", "300 timer 1"}},
        {"Pause does the same, and its keyboard repeats do not resume",
         false,
         {{150, press(vk::pause)},
          {160, press(vk::pause)},
          {170, release(vk::pause)},
          {250, strike(vk::pause)}},
         {"100 timer 1", "250 timer 1", "300 timer 1"}},
        {"a key let go while paused reads as up once play resumes",
         false,
         {{50, press(vk::left)}, {150, strike('P')}, {160, release(vk::left)}, {250, strike('P')}},
         {"50 key 0x25", "100 timer 1 LEFT", "250 timer 1", "300 timer 1"}},
        {"the close box closes at once while paused",
         false,
         {{150, strike('P')}, {170, [](PausingHost& h) { h.post_close(); }}},
         {"100 timer 1", "170 close", "170 destroy"}},
        {"of the system's keys only Alt+F4 counts while paused: it closes",
         false,
         {{150, strike('P')},
          {160, [](PausingHost& h) { h.post_system_key(vk::f10, false); }},
          {180, [](PausingHost& h) { h.post_system_key(vk::f4, true); }}},
         {"100 timer 1", "180 syskey 0x73", "180 close", "180 destroy"}},
        {"out of sight, in any scene: any key resumes, and does nothing more",
         true,
         {{150, [](PausingHost& h) { h.hold_away(); }},
          {250, press(vk::left)},
          {260, release(vk::left)}},
         {"100 timer 1", "250 timer 1", "300 timer 1"}},
    };
    for (const Case& c : cases) {
        // A fresh host for each case, so no key, timer or pause carries over; the end at 300
        // coincides with the third timer.
        PausingHost host(c.title, 300);
        for (const auto& [ms, action] : c.actions) {
            host.at(ms, action);
        }
        host.run();
        EXPECT_EQ(host.log, c.log) << c.name;
        // Holds for the closing cases too, where no key resumed the loop: closing has to end the
        // pause itself.
        EXPECT_FALSE(host.paused()) << c.name;
    }
}

}  // namespace
