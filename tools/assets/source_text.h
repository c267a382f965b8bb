#pragma once
// The line-by-line reading shared by the picture and sound sources: `#` starts
// a comment, blank lines are skipped, words are separated by blanks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct SourceLine {
    int number = 0;         // 1-based, for messages
    std::string_view text;  // without the comment and the surrounding blanks
};

// Every line that holds more than a comment.
std::vector<SourceLine> meaningful_lines(std::string_view text);

std::vector<std::string_view> split_words(std::string_view text);

// A decimal number with an optional minus sign, and nothing else.
std::optional<std::int64_t> parse_integer(std::string_view word);

// "Line N: WHAT", the form of every message about a source.
std::string line_error(int line, std::string_view what);

}  // namespace assetgen
