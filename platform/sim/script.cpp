/*
 * Turns the text of a script into commands and their words into checked values. `LineReader`
 * gathers a line from chunks, `ScriptReader` counts it, refuses what is not text and hands on a
 * command for a line that has words. `Arguments` then takes the words in order and keeps the first
 * error, which the caller learns from `finish` after the last argument.
 */
#include "platform/sim/script.h"

#include <cstdio>
#include <istream>
#include <limits>
#include <utility>

#include "platform/base/key_names.h"
#include "platform/base/printable.h"

namespace sim {

namespace {

// The newline is not among them, as lines arrive without it. A carriage return is, so lines that
// end in CR LF read like any others.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// `value` starts at `base`, so a character that is no digit fails the last test and gives -1.
int digit_value(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

std::string range_text(std::int64_t min, std::int64_t max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

}  // namespace

std::vector<std::string> split_words(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !is_blank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return words;
}

// Drops the first word and the blanks at both ends, but keeps those inside: `expect a  b # c`
// gives `a  b`.
std::string rest_of_line(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::size_t i = 0;
    while (i < line.size() && is_blank(line[i])) {
        ++i;
    }
    while (i < line.size() && !is_blank(line[i])) {
        ++i;
    }
    while (i < line.size() && is_blank(line[i])) {
        ++i;
    }
    std::size_t end = line.size();
    while (end > i && is_blank(line[end - 1])) {
        --end;
    }
    return std::string(line.substr(i, end - i));
}

std::optional<Command> ScriptReader::next() {
    std::string text;
    while (!ended_ && read_line(text)) {
        std::vector<std::string> words = split_words(text);
        if (!words.empty()) {
            return Command{line_, std::move(words), rest_of_line(text)};
        }
    }
    // Once this is set, later calls read nothing more, after a problem as after the end.
    ended_ = true;
    return std::nullopt;
}

LineReader::Got LineReader::next(std::string& text) {
    text.clear();
    char chunk[4096];
    for (;;) {
        in_.getline(chunk, sizeof chunk);
        const auto got = std::size_t(in_.gcount());
        if (in_.bad()) {
            return Got::unreadable;
        }
        // A chunk full without the line's end: the line goes on.
        const bool more = in_.fail() && !in_.eof();
        // `gcount` includes the newline that `getline` took out, which is dropped here; a full
        // chunk, or a last line without a newline, has none to drop. Copying by count keeps a NUL
        // byte in the text, where `read_line` finds it.
        text.append(chunk, more || in_.eof() ? got : got - 1);
        if (text.size() > max_line_bytes) {
            return Got::too_long;
        }
        if (in_.eof()) {
            return text.empty() && got == 0 ? Got::end : Got::cut;
        }
        if (!more) {
            return Got::line;
        }
        // A full chunk sets the fail bit, and until that is cleared `getline` takes nothing more.
        in_.clear();
    }
}

// One line without its end, never more than the limit of it.
bool ScriptReader::read_line(std::string& text) {
    const LineReader::Got got = lines_.next(text);
    if (got == LineReader::Got::end) {
        return false;
    }
    // Counted before the checks, so that a problem has the number of its own line. Blank lines
    // count too, and a last line without its newline is read like the others.
    ++line_;
    if (got == LineReader::Got::unreadable) {
        problem_ = "cannot read the script";
        return false;
    }
    if (got == LineReader::Got::too_long) {
        problem_ = "longer than " + std::to_string(max_line_bytes) + " bytes";
        return false;
    }
    // A script is text: a control byte (NUL above all, which a reader of C
    // strings would stop at) makes it a file of some other kind.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !is_blank(c)) || byte == 0x7F) {
            problem_ =
                "byte " + printable(std::string_view(&c, 1)) + " is not text: this is no script";
            return false;
        }
    }
    return true;
}

// The limit counts bytes of the word, before they are made printable.
std::string echo(std::string_view word) {
    constexpr std::size_t longest = 40;
    std::string out;
    for (char c : word.substr(0, longest)) {
        platform::append_printable(out, static_cast<unsigned char>(c));
    }
    if (word.size() > longest) {
        out += "...";
    }
    return out;
}

std::string printable(std::string_view text) {
    return platform::printable(text);
}

ParsedNumber parse_number(std::string_view word) {
    const bool negative = !word.empty() && word.front() == '-';
    if (negative) {
        word.remove_prefix(1);
    }
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty()) {
        return {};
    }
    // The magnitude may reach one past the largest value, for the smallest.
    const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + 1;
    std::uint64_t magnitude = 0;
    bool too_large = false;
    for (char c : word) {
        const int digit = digit_value(c, base);
        if (digit < 0) {
            return {};
        }
        // Asks before multiplying whether the result would pass `limit`. With 922337203685477580
        // so far, an 8 still fits and gives 9223372036854775808, while a 9 does not. The loop goes
        // on even then, so a stray character later in the word still leads to the empty result
        // above.
        if (magnitude > (limit - std::uint64_t(digit)) / std::uint64_t(base)) {
            too_large = true;
        } else {
            magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
        }
    }
    if (too_large || (!negative && magnitude == limit)) {
        return {NumberStatus::too_large, 0};
    }
    // Subtracting in unsigned arithmetic lets the magnitude 9223372036854775808 become the
    // smallest value without a signed overflow.
    const std::int64_t value = negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
    return {NumberStatus::ok, value};
}

std::optional<std::uint32_t> parse_key(std::string_view word) {
    // Single letters and digits are names: `7` is the key 7, not code 7.
    if (const std::optional<std::uint32_t> named = platform::key_by_name(word)) {
        return named;
    }
    const ParsedNumber number = parse_number(word);
    if (number.status == NumberStatus::ok && number.value >= 1 && number.value <= 255) {
        return std::uint32_t(number.value);
    }
    return std::nullopt;
}

// After a first error nothing more is taken, so a caller can ask for its arguments in a row and
// check once at the end. The pointer leads into the command's own words.
const std::string* Arguments::take(std::string_view what) {
    if (!ok()) {
        return nullptr;
    }
    if (!more()) {
        fail("missing " + std::string(what));
        return nullptr;
    }
    return &command_.words[next_++];
}

// The 0 given back on an error may lie outside `min` and `max`, so the result means nothing until
// `finish` has returned true.
std::int64_t Arguments::number(std::string_view what, std::int64_t min, std::int64_t max) {
    const std::string* word = take(what);
    if (!word) {
        return 0;
    }
    const ParsedNumber number = parse_number(*word);
    if (number.status == NumberStatus::malformed) {
        fail(std::string(what) + " '" + echo(*word) + "' is not a number");
    } else if (number.status == NumberStatus::too_large || number.value < min ||
               number.value > max) {
        fail(std::string(what) + " " + echo(*word) + " is out of range " + range_text(min, max));
    } else {
        return number.value;
    }
    return 0;
}

std::uint32_t Arguments::key() {
    const std::string* word = take("KEY");
    if (!word) {
        return 0;
    }
    const std::optional<std::uint32_t> code = parse_key(*word);
    if (!code) {
        fail("unknown key '" + echo(*word) + "' (a name, or a code from 1 to 255)");
        return 0;
    }
    return *code;
}

std::string Arguments::word(std::string_view what) {
    const std::string* word = take(what);
    return word ? *word : std::string();
}

// Call it after the last argument: words left over are an error too, but do not replace an earlier
// one.
bool Arguments::finish() {
    if (ok() && more()) {
        fail("unexpected argument '" + echo(command_.words[next_]) + "'");
    }
    return ok();
}

// Puts the command's name in front: `format` without its number gives `format: missing N`.
void Arguments::fail(const std::string& what) {
    if (ok()) {
        error_ = echo(command_.name()) + ": " + what;
    }
}

}  // namespace sim
