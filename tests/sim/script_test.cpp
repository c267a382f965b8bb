/*
 * Checks the text layer under a simulator script: cutting lines into words, reading commands from
 * a stream, and turning words into numbers, key codes and range-checked arguments. Four of the
 * tests walk a table and print the input of a failing row, so a new rule mostly needs a new row.
 * No state is shared between tests; a reader or argument checker is built fresh and used in order,
 * because both remember how far they got and what went wrong.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/script.h"

namespace {

using sim::NumberStatus;

TEST(Script, SplitsWordsAndDropsComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
        std::string rest;  // after the first word, as written
    };
    // A '#' starts a comment even inside a word, so "a#b c" leaves just "a". The JSON row shows
    // why the rest of the line exists beside the words: splitting tears the string at its two
    // blanks, the rest keeps both.
    const std::vector<Case> cases = {
        {"advance 100", {"advance", "100"}, "100"},
        {"  advance   100   # the first paint", {"advance", "100"}, "100"},
        {"\tdown\tA\r", {"down", "A"}, "A"},
        {"a#b c", {"a"}, ""},
        {"expect {\"q\":[\"a  b\"]} # x", {"expect", "{\"q\":[\"a", "b\"]}"}, "{\"q\":[\"a  b\"]}"},
        {"# only a comment", {}, ""},
        {"   ", {}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sim::split_words(c.line), c.words) << '"' << c.line << '"';
        EXPECT_EQ(sim::rest_of_line(c.line), c.rest) << '"' << c.line << '"';
    }
}

TEST(Script, ReadsCommandsWithTheirLineNumbers) {
    std::istringstream in("# heading\n\nstart\n  # indented comment\nadvance 10\nstate");
    sim::ScriptReader reader(in);
    auto first = reader.next();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->line, 3);
    EXPECT_EQ(first->name(), "start");
    auto second = reader.next();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->line, 5);
    EXPECT_EQ(second->words, (std::vector<std::string>{"advance", "10"}));
    auto last = reader.next();  // no newline at the end
    ASSERT_TRUE(last);
    EXPECT_EQ(last->line, 6);
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.next());
}

// A file that is not text ends at the line where it shows, wherever on the
// line, a comment included; blanks and bytes past ASCII (UTF-8) are text.
TEST(Script, RefusesControlBytesNamingTheirLine) {
    struct Case {
        std::string script;
        int line;  // 0: read through
        std::string problem;
    };
    using namespace std::string_literals;
    // The s suffix keeps what follows an embedded \0; a plain literal would be cut there on its
    // way into std::string.
    const std::vector<Case> cases = {
        {"start\nst\0art\n"s, 2, "byte \\x00 is not text: this is no script"},
        {"start\n# a \0 in a comment\n"s, 2, "byte \\x00 is not text: this is no script"},
        {"\0asm\x01\0\0\0"s, 1, "byte \\x00 is not text: this is no script"},
        {"start\x1b[0m\n", 1, "byte \\x1b is not text: this is no script"},
        {"start\x7f\n", 1, "byte \\x7f is not text: this is no script"},
        {"start\t\v\f\r\n# k\xc3\xa9rd\xc3\xa9s\n", 0, ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.script);
        sim::ScriptReader reader(in);
        // next() comes back empty at the end of the input and at a bad byte alike, so problem()
        // has to be read afterwards to tell them apart.
        while (reader.next()) {
        }
        EXPECT_EQ(reader.problem(), c.problem) << sim::printable(c.script);
        if (c.line != 0) {
            EXPECT_EQ(reader.line(), c.line) << sim::printable(c.script);
        }
    }
}

TEST(Script, ParsesNumbers) {
    struct Case {
        const char* word;
        NumberStatus status;
        std::int64_t value;
    };
    // The range is lopsided: 9223372036854775808 fits with a minus sign but not without. Form is
    // judged before size, so a huge number ending in x is malformed, not too_large.
    const std::vector<Case> cases = {
        {"0", NumberStatus::ok, 0},
        {"17", NumberStatus::ok, 17},
        {"-5", NumberStatus::ok, -5},
        {"-0", NumberStatus::ok, 0},
        {"0x1B", NumberStatus::ok, 27},
        {"0X1b", NumberStatus::ok, 27},
        {"-0x10", NumberStatus::ok, -16},
        {"007", NumberStatus::ok, 7},
        {"9223372036854775807", NumberStatus::ok, INT64_MAX},
        {"-9223372036854775808", NumberStatus::ok, INT64_MIN},
        {"-0x8000000000000000", NumberStatus::ok, INT64_MIN},
        {"9223372036854775808", NumberStatus::too_large, 0},
        {"0x8000000000000000", NumberStatus::too_large, 0},
        {"99999999999999999999999", NumberStatus::too_large, 0},
        {"", NumberStatus::malformed, 0},
        {"-", NumberStatus::malformed, 0},
        {"0x", NumberStatus::malformed, 0},
        {"--1", NumberStatus::malformed, 0},
        {"+1", NumberStatus::malformed, 0},
        {"12a", NumberStatus::malformed, 0},
        {"0x1g", NumberStatus::malformed, 0},
        {"1e3", NumberStatus::malformed, 0},
        {"1.5", NumberStatus::malformed, 0},
        {"99999999999999999999999x", NumberStatus::malformed, 0},
    };
    for (const Case& c : cases) {
        const sim::ParsedNumber n = sim::parse_number(c.word);
        EXPECT_EQ(n.status, c.status) << c.word;
        if (c.status == NumberStatus::ok) {
            EXPECT_EQ(n.value, c.value) << c.word;
        }
    }
}

TEST(Script, ParsesKeys) {
    // A single digit names the key with that character: "1" is 0x31, and code 1 has to be written
    // 0x01. Longer numbers are codes, so "17" is 0x11.
    const std::vector<std::pair<const char*, std::uint32_t>> known = {
        {"CTRL", 0x11}, {"ESC", 0x1B},    {"LEFT", 0x25},  {"UP", 0x26},  {"RIGHT", 0x27},
        {"DOWN", 0x28}, {"RETURN", 0x0D}, {"SPACE", 0x20}, {"TAB", 0x09}, {"F10", 0x79},
        {"A", 0x41},    {"Z", 0x5A},      {"0", 0x30},     {"9", 0x39},   {"1", 0x31},
        {"17", 0x11},   {"0x11", 0x11},   {"0x01", 0x01},  {"255", 0xFF}, {"0xff", 0xFF},
    };
    for (const auto& [word, code] : known) {
        EXPECT_EQ(sim::parse_key(word), code) << word;
    }
    // Names are matched with their case, and 0 and 256 lie just outside the codes.
    for (const char* word : {"256", "0x00", "-1", "esc", "a", "F11", "", "AB", "0x", "CTRL2"}) {
        EXPECT_FALSE(sim::parse_key(word)) << word;
    }
}

TEST(Script, ArgumentsKeepTheFirstProblem) {
    // Three things are wrong here: 10 is below 64, x is no number, and 5 is one argument too many.
    const sim::Command command{1, {"desktop", "10", "x", "5"}, "10 x 5"};
    sim::Arguments args(command);
    // A refused argument reads as 0, itself outside the range asked for, so the values mean
    // something only once finish() has returned true.
    EXPECT_EQ(args.number("W", 64, 16384), 0);
    EXPECT_EQ(args.number("H", 64, 16384), 0);
    EXPECT_FALSE(args.finish());
    EXPECT_EQ(args.error(), "desktop: W 10 is out of range 64..16384");
}

}  // namespace
