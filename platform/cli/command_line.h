#pragma once
// A program's command line: its options come from a table, --help and
// --version are answered the same way for every program, and anything else
// gets one line on standard error that points to --help.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace cli {

struct Option {
    std::string_view name;   // with its dashes: "--record"
    std::string_view value;  // the value's name as the usage writes it ("FILE"); empty: none
};

struct Program {
    std::string_view name;                 // the first word of every message: "mirvanto"
    std::string_view version;              // "1.2.0"
    std::string_view usage;                // what --help prints
    std::string_view notice;               // what --version prints under the name and version
    std::span<const Option> options = {};  // the program's own, beside --help and --version
    std::size_t max_operands = 0;
};

struct Arguments {
    // Every option given, in order, with its value ("" for one that takes none).
    std::vector<std::pair<std::string_view, std::string_view>> options;
    std::vector<std::string_view> operands;

    bool given(std::string_view name) const;
    // The value of the last `name` given.
    std::optional<std::string_view> value(std::string_view name) const;
};

// Exit statuses of a program that ends at once.
constexpr int exit_done = 0;   // --help or --version answered
constexpr int exit_usage = 2;  // a mistake on the command line

// The arguments to run with; or, when the program is to end at once, its
// exit status, after --help or --version has printed on `out` or a mistake
// has been reported on `err`. `argv` is main's, its first element the
// program's own name. "--" ends the options; "-" alone is an operand.
std::variant<Arguments, int> read(const Program& program, int argc, const char* const* argv,
                                  std::ostream& out, std::ostream& err);

}  // namespace cli
