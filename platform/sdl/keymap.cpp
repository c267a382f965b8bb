#include "platform/sdl/keymap.h"

#include <array>
#include <utility>

#include "platform/loop/message.h"

namespace sdl {

namespace {

struct Key {
    SDL_Scancode scancode;
    std::uint32_t vk;
};

// Everything but the letters, digits, function keys and the keypad's digits,
// which run in blocks.
constexpr Key named_keys[] = {
    {SDL_SCANCODE_RETURN, loop::vk::enter},
    {SDL_SCANCODE_ESCAPE, loop::vk::escape},
    {SDL_SCANCODE_BACKSPACE, 0x08},
    {SDL_SCANCODE_TAB, loop::vk::tab},
    {SDL_SCANCODE_SPACE, loop::vk::space},
    {SDL_SCANCODE_MINUS, 0xBD},         // VK_OEM_MINUS
    {SDL_SCANCODE_EQUALS, 0xBB},        // VK_OEM_PLUS
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},   // VK_OEM_4
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD},  // VK_OEM_6
    {SDL_SCANCODE_BACKSLASH, 0xDC},     // VK_OEM_5
    {SDL_SCANCODE_NONUSHASH, 0xDC},
    {SDL_SCANCODE_SEMICOLON, 0xBA},       // VK_OEM_1
    {SDL_SCANCODE_APOSTROPHE, 0xDE},      // VK_OEM_7
    {SDL_SCANCODE_GRAVE, 0xC0},           // VK_OEM_3
    {SDL_SCANCODE_COMMA, 0xBC},           // VK_OEM_COMMA
    {SDL_SCANCODE_PERIOD, 0xBE},          // VK_OEM_PERIOD
    {SDL_SCANCODE_SLASH, 0xBF},           // VK_OEM_2
    {SDL_SCANCODE_NONUSBACKSLASH, 0xE2},  // VK_OEM_102
    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_PRINTSCREEN, 0x2C},
    {SDL_SCANCODE_SCROLLLOCK, 0x91},
    {SDL_SCANCODE_PAUSE, 0x13},
    {SDL_SCANCODE_INSERT, 0x2D},
    {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_PAGEUP, 0x21},  // VK_PRIOR
    {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_END, 0x23},
    {SDL_SCANCODE_PAGEDOWN, 0x22},  // VK_NEXT
    {SDL_SCANCODE_RIGHT, loop::vk::right},
    {SDL_SCANCODE_LEFT, loop::vk::left},
    {SDL_SCANCODE_DOWN, loop::vk::down},
    {SDL_SCANCODE_UP, loop::vk::up},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},
    {SDL_SCANCODE_KP_MINUS, 0x6D},  // VK_SUBTRACT
    {SDL_SCANCODE_KP_PLUS, 0x6B},   // VK_ADD
    {SDL_SCANCODE_KP_ENTER, loop::vk::enter},
    {SDL_SCANCODE_APPLICATION, 0x5D},  // VK_APPS
    {SDL_SCANCODE_HELP, 0x2F},
    {SDL_SCANCODE_SELECT, 0x29},
    {SDL_SCANCODE_SLEEP, 0x5F},
    {SDL_SCANCODE_MUTE, 0xAD},
    {SDL_SCANCODE_VOLUMEUP, 0xAF},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_AUDIOMUTE, 0xAD},
    {SDL_SCANCODE_AUDIONEXT, 0xB0},
    {SDL_SCANCODE_AUDIOPREV, 0xB1},
    {SDL_SCANCODE_AUDIOSTOP, 0xB2},
    {SDL_SCANCODE_AUDIOPLAY, 0xB3},
    {SDL_SCANCODE_MAIL, 0xB4},
    {SDL_SCANCODE_MEDIASELECT, 0xB5},
    {SDL_SCANCODE_AC_BACK, 0xA6},
    {SDL_SCANCODE_AC_FORWARD, 0xA7},
    {SDL_SCANCODE_AC_REFRESH, 0xA8},
    {SDL_SCANCODE_AC_STOP, 0xA9},
    {SDL_SCANCODE_AC_SEARCH, 0xAA},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xAB},
    {SDL_SCANCODE_AC_HOME, 0xAC},
    {SDL_SCANCODE_LCTRL, loop::vk::control},
    {SDL_SCANCODE_RCTRL, loop::vk::control},
    {SDL_SCANCODE_LSHIFT, vk::shift},
    {SDL_SCANCODE_RSHIFT, vk::shift},
    {SDL_SCANCODE_LALT, vk::menu},
    {SDL_SCANCODE_RALT, vk::menu},
    {SDL_SCANCODE_LGUI, 0x5B},  // VK_LWIN
    {SDL_SCANCODE_RGUI, 0x5C},  // VK_RWIN
};

// The keypad in the order of its scancodes, 1 to 9, 0 and the decimal point:
// what each key gives with Num Lock on, and with it off.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 11> keypad = {{
    {0x61, 0x23},             // 1: VK_NUMPAD1, VK_END
    {0x62, loop::vk::down},   // 2
    {0x63, 0x22},             // 3: VK_NEXT
    {0x64, loop::vk::left},   // 4
    {0x65, 0x0C},             // 5: VK_CLEAR
    {0x66, loop::vk::right},  // 6
    {0x67, 0x24},             // 7: VK_HOME
    {0x68, loop::vk::up},     // 8
    {0x69, 0x21},             // 9: VK_PRIOR
    {0x60, 0x2D},             // 0: VK_INSERT
    {0x6E, 0x2E},             // .: VK_DECIMAL, VK_DELETE
}};

std::uint32_t in_block(SDL_Scancode s, SDL_Scancode first, SDL_Scancode last, std::uint32_t base) {
    return s >= first && s <= last ? base + std::uint32_t(s - first) : 0;
}

}  // namespace

std::uint32_t virtual_key(SDL_Scancode s, bool num_lock) {
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A')) {
        return code;
    }
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_1, SDL_SCANCODE_9, '1')) {
        return code;
    }
    if (s == SDL_SCANCODE_0) {
        return '0';
    }
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_F1, SDL_SCANCODE_F12, vk::f1)) {
        return code;
    }
    if (std::uint32_t code = in_block(s, SDL_SCANCODE_F13, SDL_SCANCODE_F24, vk::f1 + 12)) {
        return code;
    }
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_PERIOD) {
        const auto& [on, off] = keypad[std::size_t(s - SDL_SCANCODE_KP_1)];
        return num_lock ? on : off;
    }
    for (const Key& key : named_keys) {
        if (key.scancode == s) {
            return key.vk;
        }
    }
    return 0;
}

}  // namespace sdl
