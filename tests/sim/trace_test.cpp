// The trace holds the latest lines, however long a run goes without `events`.
#include "platform/sim/trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string after(int lines, std::size_t kept) {
    // Numbering the lines from 1 lets the output show which were kept.
    sim::Trace trace(kept);
    for (int i = 1; i <= lines; ++i) {
        trace.add("timer " + std::to_string(i));
    }
    std::ostringstream out;
    trace.print(out);
    return out.str();
}

TEST(Trace, KeepsTheLatestLinesAndCountsThoseDropped) {
    struct Case {
        int lines;
        const char* printed;
    };
    // With 3 to keep, up to five lines are held; the sixth makes the oldest three go at once. At
    // ten lines this has happened twice, at 6 and at 9, so six are dropped and four are left.
    for (const Case& c : {
             Case{0, ""},
             Case{3, "timer 1\ntimer 2\ntimer 3\n"},
             Case{5, "timer 1\ntimer 2\ntimer 3\ntimer 4\ntimer 5\n"},
             Case{6, "dropped 3 earlier events\ntimer 4\ntimer 5\ntimer 6\n"},
             Case{8, "dropped 3 earlier events\ntimer 4\ntimer 5\ntimer 6\ntimer 7\ntimer 8\n"},
             Case{10, "dropped 6 earlier events\ntimer 7\ntimer 8\ntimer 9\ntimer 10\n"},
         }) {
        EXPECT_EQ(after(c.lines, 3), c.printed) << c.lines << " lines";
    }
}

// What was printed is gone, the count of the dropped with it.
TEST(Trace, PrintingEmptiesIt) {
    // With 1 to keep, the second and third lines each push out the one before.
    sim::Trace trace(1);
    trace.add("paint");
    trace.add("paint");
    trace.add("timer 1");
    std::ostringstream first;
    trace.print(first);
    EXPECT_EQ(first.str(), "dropped 2 earlier events\ntimer 1\n");
    // A count carried over would show up as a "dropped" line in the second output.
    trace.add("timer 2");
    std::ostringstream second;
    trace.print(second);
    EXPECT_EQ(second.str(), "timer 2\n");
}

}  // namespace
