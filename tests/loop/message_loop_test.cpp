/*
 * Runs the message loop against a simulated clock and compares the log, whose lines give the time
 * and the message. A case's setup starts timers and plans actions for set times; run_until() then
 * lets the loop deliver up to and including the end time. Within one moment the order is fixed:
 * posted messages, then a paint, then due timers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/loop/world.h"

namespace {

using loop::Message;
using loop::MessageKind;
using looptest::World;

Message key(std::uint32_t vk) {
    return Message{MessageKind::key_down, vk, false};
}
// Posted by hand, this is an ordinary queued message; no timer need be running under that id.
Message timer(std::uint32_t id) {
    return Message{MessageKind::timer, id, false};
}

struct Case {
    const char* name;
    std::function<void(World&)> setup;
    std::uint64_t end_ms;
    std::vector<std::string> expected;
};

// Each case gets a world of its own that lasts until its log is compared, so a setup may capture
// it by reference in what it plans.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        World world;
        c.setup(world);
        world.run_until(c.end_ms);
        EXPECT_EQ(world.log, c.expected) << c.name;
    }
}

TEST(MessageLoop, DeliversWaitingMessagesThenOnePaintThenDueTimers) {
    run_cases({
        {"queued messages in order, then the paint, then the timer",
         [](World& w) {
             // Timer 1 is due at 10 as well, yet goes last, while the posted timer 7 goes with the
             // queue.
             w.loop.set_timer(1, 10);
             w.at(10, [&w] {
                 w.loop.invalidate();
                 w.loop.post(key('A'));
                 w.loop.post(Message{MessageKind::close, 0, false});
                 w.loop.post(timer(7));
             });
         },
         10,
         {"10 key 0x41", "10 close", "10 timer 7", "10 paint", "10 timer 1"}},
        {"any number of repaint requests give one paint",
         [](World& w) {
             w.at(5, [&w] {
                 w.loop.invalidate();
                 w.loop.invalidate();
                 w.loop.invalidate();
             });
             w.at(6, [&w] { w.loop.invalidate(); });
         },
         20,
         {"5 paint", "6 paint"}},
        {"a paint asked for by a timer comes before a timer due at the same time",
         [](World& w) {
             // At 50 both timers are due. Timer 1 goes first by its lower id, and the paint it
             // asks for goes ahead of timer 2: the order is chosen anew for each message.
             w.loop.set_timer(2, 50);
             w.loop.set_timer(1, 25);
             w.on_message([&w](const Message& m) {
                 if (m.kind == MessageKind::timer && m.param == 1) {
                     w.loop.invalidate();
                 }
             });
         },
         50,
         {"25 timer 1", "25 paint", "50 timer 1", "50 paint", "50 timer 2"}},
        {"nothing to deliver: the loop waits without a message", [](World&) {}, 1000, {}},
    });
}

TEST(MessageLoop, TimersKeepTheirRhythm) {
    run_cases({
        {"a period after the start, then every period",
         [](World& w) { w.loop.set_timer(1, 25); },
         100,
         {"25 timer 1", "50 timer 1", "75 timer 1", "100 timer 1"}},
        {"starting a running timer restarts its period from now",
         [](World& w) {
             w.loop.set_timer(1, 25);
             // The beat due at 25 is dropped, and the next comes at 10 + 25 = 35.
             w.at(10, [&w] { w.loop.set_timer(1, 25); });
         },
         90,
         {"35 timer 1", "60 timer 1", "85 timer 1"}},
        {"a restart may change the period",
         [](World& w) {
             w.loop.set_timer(1, 25);
             // The beat due at 50 is dropped, and the next comes at 30 + 40 = 70.
             w.at(30, [&w] { w.loop.set_timer(1, 40); });
         },
         110,
         {"25 timer 1", "70 timer 1", "110 timer 1"}},
        {"a stopped timer fires no more",
         [](World& w) {
             w.loop.set_timer(1, 25);
             w.at(30, [&w] { w.loop.kill_timer(1); });
         },
         100,
         {"25 timer 1"}},
        {"stopping a stopped timer does nothing to the others",
         [](World& w) {
             w.loop.kill_timer(3);
             w.loop.set_timer(1, 50);
             w.at(10, [&w] { w.loop.kill_timer(3); });
         },
         100,
         {"50 timer 1", "100 timer 1"}},
        {"a timer's own handler can stop it: it fires once",
         [](World& w) {
             w.loop.set_timer(3, 20);
             w.on_message([&w](const Message& m) {
                 if (m.kind == MessageKind::timer) {
                     w.loop.kill_timer(m.param);
                 }
             });
         },
         100,
         {"20 timer 3"}},
        {"of timers due together the lower id goes first",
         [](World& w) {
             w.loop.set_timer(3, 50);
             w.loop.set_timer(2, 25);
             w.loop.set_timer(1, 50);
         },
         50,
         {"25 timer 2", "50 timer 1", "50 timer 2", "50 timer 3"}},
        {"a timer held up fires once, late, then keeps its rhythm",
         [](World& w) {
             w.loop.set_timer(1, 10);
             w.on_message([&w](const Message&) {
                 if (w.clock.now_ms() == 10) {
                     // The beats at 20, 30 and 40 pass while the handler is busy; one message at
                     // 45 stands for them all, and the next comes at 50, not 55.
                     w.spend(35);
                 }
             });
         },
         60,
         {"10 timer 1", "45 timer 1", "50 timer 1", "60 timer 1"}},
        {"held up to exactly a later beat: still once",
         [](World& w) {
             w.loop.set_timer(1, 10);
             w.on_message([&w](const Message&) {
                 if (w.clock.now_ms() == 10) {
                     // 10 + 30 = 40 is itself a beat. The one late message covers it too, so 40
                     // must not appear twice.
                     w.spend(30);
                 }
             });
         },
         50,
         {"10 timer 1", "40 timer 1", "50 timer 1"}},
        {"an out-of-schedule timer message leaves the rhythm alone",
         [](World& w) {
             w.loop.set_timer(1, 25);
             // The next beat stays at 25; a restart would have moved it to 35.
             w.at(10, [&w] { w.loop.post(timer(1)); });
         },
         50,
         {"10 timer 1", "25 timer 1", "50 timer 1"}},
    });
}

TEST(MessageLoop, ReportsRunningTimersAndTheNextDeadline) {
    World w;
    EXPECT_FALSE(w.loop.next_deadline());
    w.loop.set_timer(4, 500);
    w.loop.set_timer(1, 25);
    // Stopping a timer that never ran must leave no entry in the list.
    w.loop.kill_timer(9);
    EXPECT_EQ(w.loop.timers(), (std::map<std::uint32_t, std::uint32_t>{{1, 25}, {4, 500}}));
    EXPECT_EQ(w.loop.next_deadline(), 25u);
    w.loop.kill_timer(1);
    EXPECT_EQ(w.loop.next_deadline(), 500u);
}

TEST(MessageLoop, QuitEndsTheLoopAndKeepsTheFirstCode) {
    World w;
    w.loop.set_timer(1, 25);
    // Quitting goes ahead of what is queued: the A posted before it is never delivered. The clock
    // stays at 60, short of the beat at 75, and the later code 5 is ignored.
    w.at(60, [&w] {
        w.loop.post(key('A'));
        w.loop.post_quit(3);
        w.loop.post_quit(5);
    });
    w.run_until(1000);
    EXPECT_EQ(w.log, (std::vector<std::string>{"25 timer 1", "50 timer 1"}));
    EXPECT_EQ(w.loop.quit_code(), 3);
    EXPECT_EQ(w.clock.now_ms(), 60u);
    Message m;
    // Once ended, the loop stays ended, even with the key still undelivered.
    EXPECT_FALSE(w.loop.get_message(m));
}

}  // namespace
