// A watched replay's time in real time, as the player steers it.
#include "platform/loop/replay_pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using loop::ReplayPace;

constexpr std::int64_t ms = 1'000'000;  // in the pace's nanoseconds

TEST(ReplayPace, EachSpeedDoublesOrHalvesTheRealTimeBetweenMomentsWithinItsRange) {
    struct Case {
        int presses;  // faster when positive, slower when negative
        const char* text;
        std::int64_t real_ns_for_a_second;
    };
    const std::vector<Case> cases = {
        {0, "1x", 1000 * ms},    {1, "2x", 500 * ms},     {3, "8x", 125 * ms},
        {6, "64x", 15'625'000},  {9, "64x", 15'625'000},  {-1, "1/2x", 2000 * ms},
        {-2, "1/4x", 4000 * ms}, {-5, "1/4x", 4000 * ms},
    };
    for (const Case& c : cases) {
        ReplayPace pace;
        for (int i = 0; i < c.presses; ++i) {
            pace.faster(0);
        }
        for (int i = 0; i > c.presses; --i) {
            pace.slower(0);
        }
        EXPECT_EQ(loop::speed_text(pace.speed()), c.text) << c.presses;
        const std::int64_t start = 7 * ms;
        EXPECT_EQ(pace.due(1000, start), start + c.real_ns_for_a_second) << c.presses;
    }
}

TEST(ReplayPace, ChangingSpeedGoesOnFromWhereTheReplayStands) {
    ReplayPace pace;
    ASSERT_EQ(pace.due(400, 0), 400 * ms);
    pace.reached(400);
    // At real 500 ms virtual time stands at 500: the rest of the way to 1000
    // takes half as long.
    pace.faster(500 * ms);
    EXPECT_EQ(pace.due(1000, 500 * ms), 750 * ms);
    // Slowed at real 900 ms, where virtual time stands at 1300 while the
    // replay, busy, has reached only 1000: it catches up at once, then goes
    // on at the new speed from 1300.
    pace.reached(1000);
    pace.slower(900 * ms);
    EXPECT_EQ(pace.due(1100, 900 * ms), 900 * ms);
    EXPECT_EQ(pace.due(1400, 900 * ms), 1000 * ms);
}

TEST(ReplayPace, PausedNothingIsDueUntilResumedOrStepped) {
    ReplayPace pace;
    ASSERT_EQ(pace.due(1000, 0), 1000 * ms);
    pace.toggle_pause(300 * ms);
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(pace.due(1000, 400 * ms), std::nullopt);
    // A step runs on at once up to the next paint shown, then holds again.
    pace.step();
    EXPECT_FALSE(pace.paused());
    EXPECT_EQ(pace.due(1000, 20'000 * ms), 20'000 * ms);
    pace.reached(1000);
    pace.painted();
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(pace.due(1025, 20'000 * ms), std::nullopt);
    // Resumed ten seconds on, it goes on from 1000, the time stood still meanwhile.
    pace.toggle_pause(30'000 * ms);
    EXPECT_FALSE(pace.paused());
    EXPECT_EQ(pace.due(1025, 30'000 * ms), 30'025 * ms);
    // A step asked while playing does nothing.
    pace.step();
    EXPECT_EQ(pace.due(1050, 30'000 * ms), 30'050 * ms);
}

// Virtual time goes on between the run's moments, while the run waits for
// the next: a pause holds it where it stood then, not at the moment reached.
TEST(ReplayPace, APauseHoldsTheTimeWhereItStoodBetweenMoments) {
    for (const int presses : {0, 1}) {  // at 1x, and at 2x
        SCOPED_TRACE(presses ? "2x" : "1x");
        ReplayPace pace;
        if (presses) {
            pace.faster(0);
        }
        const std::int64_t per_virtual_ms = ms >> presses;
        ASSERT_EQ(pace.due(400, 0), 400 * per_virtual_ms);
        pace.reached(400);
        // Paused at virtual 700 while the run waits for its moment at 1000;
        // resumed long after, 300 ms of virtual time are still to go.
        pace.toggle_pause(700 * per_virtual_ms);
        pace.toggle_pause(10'000 * ms);
        EXPECT_EQ(pace.due(1000, 10'000 * ms), 10'000 * ms + 300 * per_virtual_ms);
        // So again at a second pause, at virtual 800.
        pace.toggle_pause(10'000 * ms + 100 * per_virtual_ms);
        pace.toggle_pause(20'000 * ms);
        EXPECT_EQ(pace.due(1000, 20'000 * ms), 20'000 * ms + 200 * per_virtual_ms);
    }
}

TEST(ReplayPace, RestartingKeepsTheSpeedAndThePauseAndBeginsTheTimeAgain) {
    ReplayPace pace;
    pace.faster(0);
    ASSERT_EQ(pace.due(5000, 0), 2500 * ms);
    pace.reached(5000);
    pace.restart();
    EXPECT_EQ(pace.time_ms(), 0u);
    EXPECT_EQ(pace.due(1000, 9000 * ms), 9500 * ms);
    pace.toggle_pause(9000 * ms);
    pace.restart();
    EXPECT_TRUE(pace.paused());
    EXPECT_EQ(pace.due(1000, 9000 * ms), std::nullopt);
}

TEST(ReplayPace, TheTitleShowsTimeLengthSpeedAndPause) {
    ReplayPace pace;
    pace.due(42'500, 0);
    pace.reached(42'500);
    pace.slower(0);
    EXPECT_EQ(loop::replay_title("mirvanto --replay g.rec", pace, 192'000),
              "mirvanto --replay g.rec  0:42 / 3:12  1/2x");
    pace.toggle_pause(0);
    EXPECT_EQ(loop::replay_title("r", pace, 3'723'999), "r  0:42 / 1:02:03  1/2x  paused");
}

TEST(ReplayPace, TheClockCountsMinutesThenHours) {
    const std::vector<std::pair<std::uint64_t, const char*>> cases = {
        {0, "0:00"},
        {999, "0:00"},
        {59'999, "0:59"},
        {60'000, "1:00"},
        {3'599'999, "59:59"},
        {3'600'000, "1:00:00"},
        {3'660'000, "1:01:00"},
        {35'999'999, "9:59:59"},
        {360'000'000, "100:00:00"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(loop::clock_text(time), text) << time;
    }
}

}  // namespace
