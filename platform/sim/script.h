#pragma once
// The script of the scripted platform: one command per line, words separated
// by blanks, `#` to the end of the line a comment, blank lines skipped.
// Numbers are decimal or 0x hexadecimal, with an optional minus sign; keys are
// virtual-key codes or their names.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct Command {
    int line = 0;
    std::vector<std::string> words;  // never empty: the first is the command's name
    // The line after the name, as written, its comment and outer blanks gone:
    // for a command whose argument is text with blanks in it.
    std::string rest;

    const std::string& name() const { return words.front(); }
};

// A line longer than this is no command: a script of one endless line
// (/dev/zero) would otherwise be read whole into memory. A recording's
// expect lines hold the whole state, a crowded field's too (some 55 bytes a
// mine), so the limit leaves room for tens of thousands of them.
constexpr std::size_t max_line_bytes = std::size_t(4) << 20;

// Lines as they arrive, each without its end, never more than the limit of
// one held: a line grows as it is read, so that a short script costs little.
class LineReader {
  public:
    enum class Got { line, cut, end, too_long, unreadable };

    explicit LineReader(std::istream& in) : in_(in) {}

    // The next line in `text`: `line` with its end read, `cut` for a last
    // line without one, `end` when there is none, or why it cannot be read.
    Got next(std::string& text);

  private:
    std::istream& in_;
};

// Reads commands as they arrive, so that a program can drive it through a pipe.
// A line with a control byte in it other than a blank (a NUL, say) ends the
// script as no script.
class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : lines_(in) {}

    // The next command; empty once the script has ended, or when it cannot
    // be read on (then `problem()` says why, of the line `line()`).
    std::optional<Command> next();
    // The number of the last line read.
    int line() const { return line_; }
    const std::string& problem() const { return problem_; }

  private:
    bool read_line(std::string& text);

    LineReader lines_;
    int line_ = 0;
    bool ended_ = false;
    std::string problem_;
};

// A word of the script as a message shows it: bytes that are not printable
// ASCII as \xNN, and cut short with "..." past 40 characters.
std::string echo(std::string_view word);
// A message as it goes out: every byte that is not printable ASCII as \xNN.
std::string printable(std::string_view text);

// The words of one line, comments and blanks stripped.
std::vector<std::string> split_words(std::string_view line);
// What follows the first word of a line, comment and outer blanks stripped.
std::string rest_of_line(std::string_view line);

enum class NumberStatus { ok, malformed, too_large };
struct ParsedNumber {
    NumberStatus status = NumberStatus::malformed;
    std::int64_t value = 0;
};
ParsedNumber parse_number(std::string_view word);

// A key name (`ESC`, `A`, `7`, ...) or a virtual-key code from 1 to 255.
std::optional<std::uint32_t> parse_key(std::string_view word);

// Takes a command's arguments one by one. The first problem sticks: later
// reads return 0 and `error()` tells what went wrong, with the command's
// name in front.
class Arguments {
  public:
    explicit Arguments(const Command& command) : command_(command) {}

    std::int64_t number(std::string_view what, std::int64_t min, std::int64_t max);
    std::uint32_t key();
    std::string word(std::string_view what);
    bool more() const { return next_ < command_.words.size(); }
    std::size_t left() const { return command_.words.size() - next_; }
    // True when every argument was read without a problem and none is left.
    bool finish();
    // Records a problem of the caller's own, unless one came first.
    void fail(const std::string& what);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const Command& command() const { return command_; }

  private:
    const std::string* take(std::string_view what);

    const Command& command_;
    std::size_t next_ = 1;
    std::string error_;
};

}  // namespace sim
