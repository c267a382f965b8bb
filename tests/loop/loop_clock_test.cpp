#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/loop/clock.h"

namespace {

// The real loop's time moves only when it wakes: to the deadline it waited
// for when it woke on time, else to the real time.
TEST(LoopClock, MovesWhenTheLoopWakes) {
    struct Case {
        const char* what;
        std::uint64_t real;                     // when the loop wakes, since the start
        std::optional<std::uint64_t> deadline;  // what it waited for
        std::uint64_t loop;                     // the loop's time then
    };
    const std::vector<Case> cases = {
        {"on the deadline", 25, 25, 25},
        {"a little after it: on time", 44, 25, 25},
        {"later: late, at the real time", 45, 25, 45},
        {"before it, for input", 12, 25, 12},
        {"with no timer running", 40, std::nullopt, 40},
    };
    for (const Case& c : cases) {
        loop::VirtualClock real;
        real.set(1000);
        loop::LoopClock clock(real);
        clock.start();
        real.set(1000 + c.real);
        EXPECT_EQ(clock.now_ms(), 0u) << c.what << ": not before it wakes";
        EXPECT_EQ(clock.real_ms(), c.real) << c.what;
        clock.wake(c.deadline);
        EXPECT_EQ(clock.now_ms(), c.loop) << c.what;
    }
}

TEST(LoopClock, NeverGoesBack) {
    loop::VirtualClock real;
    loop::LoopClock clock(real);
    clock.start();
    real.set(30);
    clock.wake(std::nullopt);
    clock.wake(25);  // a deadline already past, woken for on time
    EXPECT_EQ(clock.now_ms(), 30u);
}

}  // namespace
