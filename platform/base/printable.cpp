/*
 * Keeps printable ASCII as it is and spells out each other byte in four characters: a line feed,
 * 0x0A, comes out as \x0a.
 */
#include "platform/base/printable.h"

#include <cstdio>

namespace platform {

void append_printable(std::string& out, unsigned char c) {
    if (c >= 0x20 && c < 0x7F) {
        out.push_back(char(c));
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", unsigned(c));
    out += text;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        append_printable(out, static_cast<unsigned char>(c));
    }
    return out;
}

}  // namespace platform
