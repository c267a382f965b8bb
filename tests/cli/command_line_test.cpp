// The command-line reader: what a program runs with, what it answers at once,
// and the one line it gives for a mistake.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"

namespace {

// An empty second field marks an option that takes no value. For --record the word FILE also ends
// up in the message about a missing value.
constexpr cli::Option options[] = {{"--record", "FILE"}, {"--fast", {}}};

const cli::Program program{
    .name = "toy",
    .version = "9.8.7",
    .usage = "usage: toy [--record FILE] [--fast] [ARG]\n",
    .notice = "No warranty.\n",
    .options = options,
    .max_operands = 1,
};

// Everything one reading leaves behind: the arguments to run with, or an exit status, and what
// went to each stream.
struct Outcome {
    std::variant<cli::Arguments, int> result;
    std::string out;
    std::string err;
};

// Puts the program's name in front, as argv has it, so the cases list only what a user would type.
// The options and operands in the result are string views; args dies on return, but the literals
// it points to do not.
Outcome read(std::vector<const char*> args) {
    args.insert(args.begin(), "toy");
    std::ostringstream out;
    std::ostringstream err;
    auto result = cli::read(program, int(args.size()), args.data(), out, err);
    return {std::move(result), out.str(), err.str()};
}

TEST(CommandLine, RunsWithWhatItWasGiven) {
    struct Case {
        std::vector<const char*> args;
        std::vector<std::pair<std::string_view, std::string_view>> options;
        std::vector<std::string_view> operands;
    };
    // Repeated options stay in the list in the order given. A lone - is an operand, and -- itself
    // vanishes but turns what follows into operands. An option that needs a value takes the next
    // word whatever it looks like, and --record= gives an empty value, which is not the same as
    // none.
    const Case cases[] = {
        {{}, {}, {}},
        {{"script.txt"}, {}, {"script.txt"}},
        {{"-"}, {}, {"-"}},
        {{"--fast", "x"}, {{"--fast", ""}}, {"x"}},
        {{"--record", "a.rec"}, {{"--record", "a.rec"}}, {}},
        {{"--record=a.rec", "--record", "b.rec"},
         {{"--record", "a.rec"}, {"--record", "b.rec"}},
         {}},
        {{"--record", "--fast"}, {{"--record", "--fast"}}, {}},  // a value may look like an option
        {{"--", "--fast"}, {}, {"--fast"}},
        {{"--record="}, {{"--record", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome o = read(c.args);
        ASSERT_TRUE(std::holds_alternative<cli::Arguments>(o.result)) << o.err;
        const auto& arguments = std::get<cli::Arguments>(o.result);
        EXPECT_EQ(arguments.options, c.options);
        EXPECT_EQ(arguments.operands, c.operands);
        // Joined so that one check covers both streams: a run that goes ahead prints nothing.
        EXPECT_EQ(o.out + o.err, "");
    }
}

TEST(CommandLine, LastValueOfAnOptionCounts) {
    const Outcome o = read({"--record", "a", "--fast", "--record", "b"});
    const auto& arguments = std::get<cli::Arguments>(o.result);
    // Both values of --record were kept, and value picks the later one.
    EXPECT_EQ(arguments.value("--record"), "b");
    EXPECT_TRUE(arguments.given("--fast"));
    // A flag has an empty value even when it was given, so only given tells whether it was there.
    EXPECT_EQ(arguments.value("--fast"), "");
    EXPECT_FALSE(arguments.given("--replay"));
}

// --help and --version answer on standard output; a mistake, which wins over
// --help so that the user learns what was wrong first, is one line on
// standard error that points to --help.
TEST(CommandLine, EndsAtOnceWithAnAnswerOrAMistake) {
    const std::string usage = "usage: toy [--record FILE] [--fast] [ARG]\n";
    // Builds the whole line expected on standard error, so that each case states only the reason.
    const auto mistake = [](const std::string& why) {
        return "toy: " + why + "; try 'toy --help'\n";
    };
    struct Case {
        std::vector<const char*> args;
        int status;
        std::string out;
        std::string err;
    };
    // Status 0 goes with an answer and 2 with a mistake. --help beats --version even when it comes
    // second, but not a mistake: --help --bogus=1 ends with 2. That message names the option
    // without its =1. With at most one operand allowed, it is the second, b, that is reported.
    const Case cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"--fast", "x", "--help"}, 0, usage, ""},
        {{"--version"}, 0, "toy 9.8.7\nNo warranty.\n", ""},
        {{"--version", "--help"}, 0, usage, ""},
        {{"--bogus"}, 2, "", mistake("unknown option '--bogus'")},
        {{"--help", "--bogus=1"}, 2, "", mistake("unknown option '--bogus'")},
        {{"-x"}, 2, "", mistake("unknown option '-x'")},
        {{"-help"}, 2, "", mistake("unknown option '-help'")},
        {{"--fast=yes"}, 2, "", mistake("option '--fast' takes no value")},
        {{"--version=2"}, 2, "", mistake("option '--version' takes no value")},
        {{"--record"}, 2, "", mistake("option '--record' needs a FILE")},
        {{"a", "b"}, 2, "", mistake("unexpected argument 'b'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Outcome o = read(c.args);
        ASSERT_TRUE(std::holds_alternative<int>(o.result));
        EXPECT_EQ(std::get<int>(o.result), c.status);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
    }
}

}  // namespace
