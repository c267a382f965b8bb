#pragma once
// Virtual-key codes: how programs of the classic desktop name a key,
// whatever the keyboard's layout. The game's commands, the message loop, the
// question's keys, the real keyboard's map and the script reader all speak
// these codes. Letters and digits are their own upper-case ASCII codes.
#include <cstdint>

namespace platform::vk {

constexpr std::uint32_t back = 0x08;
constexpr std::uint32_t tab = 0x09;
constexpr std::uint32_t clear = 0x0C;
constexpr std::uint32_t enter = 0x0D;
constexpr std::uint32_t shift = 0x10;
constexpr std::uint32_t control = 0x11;
constexpr std::uint32_t menu = 0x12;  // either ALT key
constexpr std::uint32_t pause = 0x13;
constexpr std::uint32_t capital = 0x14;
constexpr std::uint32_t escape = 0x1B;
constexpr std::uint32_t space = 0x20;
constexpr std::uint32_t prior = 0x21;  // Page Up
constexpr std::uint32_t next = 0x22;   // Page Down
constexpr std::uint32_t end = 0x23;
constexpr std::uint32_t home = 0x24;
constexpr std::uint32_t left = 0x25;
constexpr std::uint32_t up = 0x26;
constexpr std::uint32_t right = 0x27;
constexpr std::uint32_t down = 0x28;
constexpr std::uint32_t select = 0x29;
constexpr std::uint32_t snapshot = 0x2C;  // Print Screen
constexpr std::uint32_t insert = 0x2D;
constexpr std::uint32_t del = 0x2E;
constexpr std::uint32_t help = 0x2F;
constexpr std::uint32_t lwin = 0x5B;
constexpr std::uint32_t rwin = 0x5C;
constexpr std::uint32_t apps = 0x5D;
constexpr std::uint32_t sleep = 0x5F;
constexpr std::uint32_t numpad0 = 0x60;  // numpad1..numpad9 follow
constexpr std::uint32_t multiply = 0x6A;
constexpr std::uint32_t add = 0x6B;
constexpr std::uint32_t subtract = 0x6D;
constexpr std::uint32_t decimal = 0x6E;
constexpr std::uint32_t divide = 0x6F;
constexpr std::uint32_t f1 = 0x70;  // f2..f24 follow
constexpr std::uint32_t f4 = 0x73;
constexpr std::uint32_t f10 = 0x79;
constexpr std::uint32_t numlock = 0x90;
constexpr std::uint32_t scroll = 0x91;
constexpr std::uint32_t browser_back = 0xA6;
constexpr std::uint32_t browser_forward = 0xA7;
constexpr std::uint32_t browser_refresh = 0xA8;
constexpr std::uint32_t browser_stop = 0xA9;
constexpr std::uint32_t browser_search = 0xAA;
constexpr std::uint32_t browser_favorites = 0xAB;
constexpr std::uint32_t browser_home = 0xAC;
constexpr std::uint32_t volume_mute = 0xAD;
constexpr std::uint32_t volume_down = 0xAE;
constexpr std::uint32_t volume_up = 0xAF;
constexpr std::uint32_t media_next_track = 0xB0;
constexpr std::uint32_t media_prev_track = 0xB1;
constexpr std::uint32_t media_stop = 0xB2;
constexpr std::uint32_t media_play_pause = 0xB3;
constexpr std::uint32_t launch_mail = 0xB4;
constexpr std::uint32_t launch_media_select = 0xB5;
// The punctuation keys, named by where they sit on a US keyboard.
constexpr std::uint32_t oem_1 = 0xBA;  // ;
constexpr std::uint32_t oem_plus = 0xBB;
constexpr std::uint32_t oem_comma = 0xBC;
constexpr std::uint32_t oem_minus = 0xBD;
constexpr std::uint32_t oem_period = 0xBE;
constexpr std::uint32_t oem_2 = 0xBF;    // /
constexpr std::uint32_t oem_3 = 0xC0;    // `
constexpr std::uint32_t oem_4 = 0xDB;    // [
constexpr std::uint32_t oem_5 = 0xDC;    // backslash
constexpr std::uint32_t oem_6 = 0xDD;    // ]
constexpr std::uint32_t oem_7 = 0xDE;    // '
constexpr std::uint32_t oem_102 = 0xE2;  // the extra key beside the left Shift

// The code of a letter A..Z or a digit 0..9.
constexpr std::uint32_t key(char letter_or_digit) {
    return std::uint32_t(static_cast<unsigned char>(letter_or_digit));
}

}  // namespace platform::vk
