/*
 * Translates between key names and codes in both directions, trying one shared table first and
 * then the single letters and digits. The hexadecimal fallback is one-way: `key_by_name` yields
 * none for a text such as 0x2E.
 */
#include "platform/base/key_names.h"

#include <array>
#include <cstdio>
#include <utility>

#include "platform/base/vk.h"

namespace platform {

namespace {

constexpr std::array<std::pair<std::string_view, std::uint32_t>, 10> names = {{
    {"CTRL", vk::control},
    {"ESC", vk::escape},
    {"LEFT", vk::left},
    {"UP", vk::up},
    {"RIGHT", vk::right},
    {"DOWN", vk::down},
    {"RETURN", vk::enter},
    {"SPACE", vk::space},
    {"TAB", vk::tab},
    {"F10", vk::f10},
}};

bool letter_or_digit(std::uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::optional<std::uint32_t> key_by_name(std::string_view name) {
    for (const auto& [text, code] : names) {
        if (name == text) {
            return code;
        }
    }
    // Capitals only: "A" passes, while "a" (0x61) lies outside both ranges and yields none.
    if (name.size() == 1 && letter_or_digit(static_cast<unsigned char>(name[0]))) {
        return vk::key(name[0]);
    }
    return std::nullopt;
}

std::string key_name(std::uint32_t code) {
    for (const auto& [text, named] : names) {
        if (code == named) {
            return std::string(text);
        }
    }
    if (letter_or_digit(code)) {
        return std::string(1, char(code));
    }
    // Even a full 32-bit code fits: 0x, eight digits and the terminator take 11 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X", unsigned(code));
    return text;
}

}  // namespace platform
