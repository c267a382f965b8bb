/*
 * Turns an SDL scancode into a virtual-key code in two stages: keys that run in blocks are worked
 * out from their distance to the block's first key, and the rest are looked up in a list of pairs.
 * The first match wins, and 0 means that nothing matched. No state is kept: the caller passes Num
 * Lock in, and it matters to the keypad's digits and decimal point alone.
 */
#include "platform/sdl/keymap.h"

#include <array>
#include <utility>

#include "platform/base/vk.h"

namespace sdl {

namespace {

namespace vk = platform::vk;

// Several scancodes may share one code, as the left and right Ctrl do, so the list cannot be read
// backwards to find a single key.
struct Key {
    SDL_Scancode scancode;
    std::uint32_t vk;
};

// Everything but the letters, digits, function keys and the keypad's digits,
// which run in blocks.
constexpr Key named_keys[] = {
    {SDL_SCANCODE_RETURN, vk::enter},
    {SDL_SCANCODE_ESCAPE, vk::escape},
    {SDL_SCANCODE_BACKSPACE, vk::back},
    {SDL_SCANCODE_TAB, vk::tab},
    {SDL_SCANCODE_SPACE, vk::space},
    {SDL_SCANCODE_MINUS, vk::oem_minus},
    {SDL_SCANCODE_EQUALS, vk::oem_plus},
    {SDL_SCANCODE_LEFTBRACKET, vk::oem_4},
    {SDL_SCANCODE_RIGHTBRACKET, vk::oem_6},
    {SDL_SCANCODE_BACKSLASH, vk::oem_5},
    {SDL_SCANCODE_NONUSHASH, vk::oem_5},
    {SDL_SCANCODE_SEMICOLON, vk::oem_1},
    {SDL_SCANCODE_APOSTROPHE, vk::oem_7},
    {SDL_SCANCODE_GRAVE, vk::oem_3},
    {SDL_SCANCODE_COMMA, vk::oem_comma},
    {SDL_SCANCODE_PERIOD, vk::oem_period},
    {SDL_SCANCODE_SLASH, vk::oem_2},
    {SDL_SCANCODE_NONUSBACKSLASH, vk::oem_102},
    {SDL_SCANCODE_CAPSLOCK, vk::capital},
    {SDL_SCANCODE_PRINTSCREEN, vk::snapshot},
    {SDL_SCANCODE_SCROLLLOCK, vk::scroll},
    {SDL_SCANCODE_PAUSE, vk::pause},
    {SDL_SCANCODE_INSERT, vk::insert},
    {SDL_SCANCODE_HOME, vk::home},
    {SDL_SCANCODE_PAGEUP, vk::prior},
    {SDL_SCANCODE_DELETE, vk::del},
    {SDL_SCANCODE_END, vk::end},
    {SDL_SCANCODE_PAGEDOWN, vk::next},
    {SDL_SCANCODE_RIGHT, vk::right},
    {SDL_SCANCODE_LEFT, vk::left},
    {SDL_SCANCODE_DOWN, vk::down},
    {SDL_SCANCODE_UP, vk::up},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::numlock},
    {SDL_SCANCODE_KP_DIVIDE, vk::divide},
    {SDL_SCANCODE_KP_MULTIPLY, vk::multiply},
    {SDL_SCANCODE_KP_MINUS, vk::subtract},
    {SDL_SCANCODE_KP_PLUS, vk::add},
    {SDL_SCANCODE_KP_ENTER, vk::enter},
    {SDL_SCANCODE_APPLICATION, vk::apps},
    {SDL_SCANCODE_HELP, vk::help},
    {SDL_SCANCODE_SELECT, vk::select},
    {SDL_SCANCODE_SLEEP, vk::sleep},
    {SDL_SCANCODE_MUTE, vk::volume_mute},
    {SDL_SCANCODE_VOLUMEUP, vk::volume_up},
    {SDL_SCANCODE_VOLUMEDOWN, vk::volume_down},
    {SDL_SCANCODE_AUDIOMUTE, vk::volume_mute},
    {SDL_SCANCODE_AUDIONEXT, vk::media_next_track},
    {SDL_SCANCODE_AUDIOPREV, vk::media_prev_track},
    {SDL_SCANCODE_AUDIOSTOP, vk::media_stop},
    {SDL_SCANCODE_AUDIOPLAY, vk::media_play_pause},
    {SDL_SCANCODE_MAIL, vk::launch_mail},
    {SDL_SCANCODE_MEDIASELECT, vk::launch_media_select},
    {SDL_SCANCODE_AC_BACK, vk::browser_back},
    {SDL_SCANCODE_AC_FORWARD, vk::browser_forward},
    {SDL_SCANCODE_AC_REFRESH, vk::browser_refresh},
    {SDL_SCANCODE_AC_STOP, vk::browser_stop},
    {SDL_SCANCODE_AC_SEARCH, vk::browser_search},
    {SDL_SCANCODE_AC_BOOKMARKS, vk::browser_favorites},
    {SDL_SCANCODE_AC_HOME, vk::browser_home},
    {SDL_SCANCODE_LCTRL, vk::control},
    {SDL_SCANCODE_RCTRL, vk::control},
    {SDL_SCANCODE_LSHIFT, vk::shift},
    {SDL_SCANCODE_RSHIFT, vk::shift},
    {SDL_SCANCODE_LALT, vk::menu},
    {SDL_SCANCODE_RALT, vk::menu},
    {SDL_SCANCODE_LGUI, vk::lwin},
    {SDL_SCANCODE_RGUI, vk::rwin},
};

// The keypad in the order of its scancodes, 1 to 9, 0 and the decimal point:
// what each key gives with Num Lock on, and with it off.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 11> keypad = {{
    {vk::numpad0 + 1, vk::end},
    {vk::numpad0 + 2, vk::down},
    {vk::numpad0 + 3, vk::next},
    {vk::numpad0 + 4, vk::left},
    {vk::numpad0 + 5, vk::clear},
    {vk::numpad0 + 6, vk::right},
    {vk::numpad0 + 7, vk::home},
    {vk::numpad0 + 8, vk::up},
    {vk::numpad0 + 9, vk::prior},
    {vk::numpad0, vk::insert},
    {vk::decimal, vk::del},
}};

// Both ends belong to the block. It works only where scancodes and codes run in the same order
// without gaps: D lies 3 after A, so it gives `base` + 3. As 0 stands for "not in this block",
// `base` itself must not be 0.
std::uint32_t in_block(SDL_Scancode s, SDL_Scancode first, SDL_Scancode last, std::uint32_t base) {
    return s >= first && s <= last ? base + std::uint32_t(s - first) : 0;
}

}  // namespace

// The blocks are tried before the list, so an entry added to `named_keys` for a scancode inside
// one of them would never be reached.
std::uint32_t virtual_key(SDL_Scancode s, bool num_lock) {
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_A, SDL_SCANCODE_Z, vk::key('A'))) {
        return code;
    }
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_1, SDL_SCANCODE_9, vk::key('1'))) {
        return code;
    }
    // SDL puts 0 after 9, while the virtual-key codes put it before 1. Were it part of the block
    // above, it would come out as the code of `1` plus 9, which is no digit.
    if (s == SDL_SCANCODE_0) {
        return vk::key('0');
    }
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_F1, SDL_SCANCODE_F12, vk::f1)) {
        return code;
    }
    // The scancodes of F13 to F24 do not follow on from F12, though their codes do, hence a second
    // block with its base moved by 12: F15 is 2 into it and gives `vk::f1` + 14.
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_F13, SDL_SCANCODE_F24, vk::f1 + 12)) {
        return code;
    }
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_PERIOD) {
        // The test above keeps the index between 0 and 10, the bounds of the table. Keypad 7 has
        // index 6: `numpad0` + 7 with Num Lock on, Home with it off.
        const auto& [on, off] = keypad[std::size_t(s - SDL_SCANCODE_KP_1)];
        return num_lock ? on : off;
    }
    // The keypad's operators and Enter are found here, which is why Num Lock leaves them alone.
    for (const Key& key : named_keys) {
        if (key.scancode == s) {
            return key.vk;
        }
    }
    return 0;
}

}  // namespace sdl
