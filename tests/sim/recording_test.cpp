// What a recording says of itself, read without running it.
#include "platform/sim/recording.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds the script as a stream, as a file would be read; no program is started for it.
sim::RecordingSummary summary_of(const std::string& script) {
    std::istringstream in(script);
    return sim::summarize_recording(in);
}

TEST(Recording, SaysItsFormatOrWhyItCannotBePlayed) {
    struct Case {
        std::string script;
        std::int64_t format;
        int problem_line;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"start\n", 1, 0, ""},
        {"# heading\nformat 1\nstart\n", 1, 0, ""},
        {"# heading\n\nformat 2\nstart\n", 2, 0, ""},
        {"# heading\nformat 99\nstart\n", 1, 2,
         "recording format 99 is newer than this program's (2): a later release plays it"},
        {"format x\n", 1, 1, "format: N 'x' is not a number"},
        // Only the first command names it; a later one is the run's to refuse.
        {"start\nformat 99\n", 1, 0, ""},
    };
    for (const Case& c : cases) {
        const sim::RecordingSummary s = summary_of(c.script);
        EXPECT_EQ(s.format, c.format) << c.script;
        EXPECT_EQ(s.problem_line, c.problem_line) << c.script;
        EXPECT_EQ(s.problem, c.problem) << c.script;
    }
}

TEST(Recording, ItsLengthIsTheTimeItLetsPassAndItsLastStateTheLastExpect) {
    const sim::RecordingSummary s = summary_of(
        "format 2\nstart\nadvance 1000\nexpect {\"time\":1000}\nstep 3\nwait 300   # stopped\n"
        "advance 0x10\nadvance -5\nadvance\npaint\nexpect {\"time\":1316,\"running\":false}\n"
        "tap SPACE\n");
    // 1000 + 300 + 0x10 (16) = 1316. A wait counts as an advance does, a step adds no time, and an
    // advance with a negative or missing number is passed over without ending the count.
    EXPECT_EQ(s.length_ms, 1316u);
    EXPECT_EQ(s.last_state, "{\"time\":1316,\"running\":false}");
    EXPECT_EQ(summary_of("start\nadvance 10\n").last_state, "");
}

}  // namespace
