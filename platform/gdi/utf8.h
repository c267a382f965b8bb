#pragma once
// Reading UTF-8 one code point at a time. Broken input never stops a text
// from drawing: each bad byte reads as U+FFFD.
#include <cstddef>
#include <string_view>

namespace gdi {

constexpr char32_t replacement_character = 0xFFFD;

class Utf8Reader {
  public:
    explicit Utf8Reader(std::string_view text) : text_(text) {}

    // The next code point; false at the end.
    bool next(char32_t& out);

  private:
    unsigned char byte(std::size_t i) const { return static_cast<unsigned char>(text_[i]); }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace gdi
