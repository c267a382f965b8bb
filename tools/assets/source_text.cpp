/*
 * Cuts source text into numbered, comment-free lines, then words and numbers, for the readers of
 * pictures and recipes. Words are views into the text passed in, which must outlive them.
 */
#include "tools/assets/source_text.h"

#include <charconv>

namespace assetgen {

namespace {

bool is_blank(char c) {
    // The carriage return counts as blank, so files with Windows line ends read the same.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::vector<SourceLine> meaningful_lines(std::string_view text) {
    std::vector<SourceLine> lines;
    int number = 0;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view whole = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before empty lines are dropped, so messages give the line's place in the source.
        ++number;
        // Without a `#`, find gives npos and substr keeps the whole line.
        std::string_view code = trim(whole.substr(0, whole.find('#')));
        if (!code.empty()) {
            lines.push_back({number, code});
        }
    }
    return lines;
}

std::vector<std::string_view> split_words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_blank(text[i])) {
            ++i;
        }
        std::size_t start = i;
        while (i < text.size() && !is_blank(text[i])) {
            ++i;
        }
        // Trailing blanks leave an empty span, which is not a word.
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

std::optional<std::int64_t> parse_integer(std::string_view word) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used: `12ms` stops early and is refused, as are an empty word, a
    // leading plus and a value beyond 64 bits.
    if (ec != std::errc{} || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

std::string line_error(int line, std::string_view what) {
    return "line " + std::to_string(line) + ": " + std::string(what);
}

}  // namespace assetgen
