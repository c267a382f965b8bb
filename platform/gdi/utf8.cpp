/*
 * Decodes UTF-8 by taking length and first bits from the lead byte, then checking and adding each
 * continuation byte. A rejected sequence moves the reader on by one byte only, so a good character
 * right after a broken lead is still read.
 */
#include "platform/gdi/utf8.h"

namespace gdi {

namespace {

struct Lead {
    int length;
    char32_t bits;
    char32_t min;  // below it the sequence is overlong
};

Lead lead(unsigned char b) {
    if (b < 0x80) {
        return {1, b, 0};
    }
    if ((b & 0xE0) == 0xC0) {
        return {2, char32_t(b & 0x1F), 0x80};
    }
    if ((b & 0xF0) == 0xE0) {
        return {3, char32_t(b & 0x0F), 0x800};
    }
    if ((b & 0xF8) == 0xF0) {
        return {4, char32_t(b & 0x07), 0x10000};
    }
    return {0, 0, 0};
}

}  // namespace

bool Utf8Reader::next(char32_t& out) {
    if (at_ >= text_.size()) {
        return false;
    }
    const Lead l = lead(byte(at_));
    if (l.length == 0 || text_.size() - at_ < std::size_t(l.length)) {
        ++at_;
        out = replacement_character;
        return true;
    }
    char32_t c = l.bits;
    for (int i = 1; i < l.length; ++i) {
        const unsigned char b = byte(at_ + std::size_t(i));
        if ((b & 0xC0) != 0x80) {
            ++at_;
            out = replacement_character;
            return true;
        }
        // E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        c = (c << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, below 0x80, so it gives two replacement characters, one per byte.
    if (c < l.min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at_;
        out = replacement_character;
        return true;
    }
    at_ += std::size_t(l.length);
    out = c;
    return true;
}

}  // namespace gdi
