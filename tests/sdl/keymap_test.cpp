/*
 * Pins down how sdl::virtual_key turns an SDL scancode and the Num Lock state into a virtual-key
 * code. A table of KeyCase rows feeds one parameterised test, which compares exact codes. A second
 * test sweeps the whole scancode range under both Num Lock states and checks only the upper bound,
 * so it also reaches keys that the table leaves out.
 */
#include "platform/sdl/keymap.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    bool num_lock;
    // Zero is the expected answer for a key that has no code, as in the table's last two rows.
    std::uint32_t vk;
};

// Named by the key, so that a case reads the same in every build: printed as
// bytes, a case also shows its padding, which holds whatever lay there.
void PrintTo(const KeyCase& c, std::ostream* os) {
    // SDL gives an empty string, not null, for a scancode without a name, so the view can be built
    // directly. The number then stands in: SDL_SCANCODE_UNKNOWN prints as "scancode 0".
    const std::string_view name = SDL_GetScancodeName(c.scancode);
    *os << (name.empty() ? "scancode " + std::to_string(c.scancode) : std::string(name))
        << (c.num_lock ? "" : " without Num Lock");
}

class KeyMap : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesTheVirtualKeyCode) {
    const KeyCase c = GetParam();
    EXPECT_EQ(sdl::virtual_key(c.scancode, c.num_lock), c.vk)
        << SDL_GetScancodeName(c.scancode) << (c.num_lock ? " with" : " without") << " Num Lock";
}

// Rows sit where a range could slip. SDL orders the digits 1 to 9 and then 0, unlike the
// characters, so 0 has a row of its own. F13 does not follow F12 among the scancodes, though the
// codes run on from 0x7B to 0x7C. Keypad 0 gives 0x60 with Num Lock and 0x2D without, the code of
// Insert.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    ::testing::Values(
        // What the game reads.
        KeyCase{SDL_SCANCODE_LCTRL, true, 0x11}, KeyCase{SDL_SCANCODE_RCTRL, true, 0x11},
        KeyCase{SDL_SCANCODE_ESCAPE, true, 0x1B}, KeyCase{SDL_SCANCODE_LEFT, true, 0x25},
        KeyCase{SDL_SCANCODE_UP, true, 0x26}, KeyCase{SDL_SCANCODE_RIGHT, true, 0x27},
        KeyCase{SDL_SCANCODE_DOWN, true, 0x28},
        // What the question reads.
        KeyCase{SDL_SCANCODE_I, true, 'I'}, KeyCase{SDL_SCANCODE_N, true, 'N'},
        KeyCase{SDL_SCANCODE_RETURN, true, 0x0D}, KeyCase{SDL_SCANCODE_KP_ENTER, true, 0x0D},
        KeyCase{SDL_SCANCODE_SPACE, true, 0x20}, KeyCase{SDL_SCANCODE_TAB, true, 0x09},
        // The ends of the blocks.
        KeyCase{SDL_SCANCODE_A, true, 'A'}, KeyCase{SDL_SCANCODE_Z, true, 'Z'},
        KeyCase{SDL_SCANCODE_1, true, '1'}, KeyCase{SDL_SCANCODE_9, true, '9'},
        KeyCase{SDL_SCANCODE_0, true, '0'}, KeyCase{SDL_SCANCODE_F1, true, 0x70},
        KeyCase{SDL_SCANCODE_F10, true, 0x79}, KeyCase{SDL_SCANCODE_F12, true, 0x7B},
        KeyCase{SDL_SCANCODE_F13, true, 0x7C}, KeyCase{SDL_SCANCODE_F24, true, 0x87},
        // The rest of the keyboard.
        KeyCase{SDL_SCANCODE_LSHIFT, true, 0x10}, KeyCase{SDL_SCANCODE_RSHIFT, true, 0x10},
        KeyCase{SDL_SCANCODE_LALT, true, 0x12}, KeyCase{SDL_SCANCODE_RALT, true, 0x12},
        KeyCase{SDL_SCANCODE_BACKSPACE, true, 0x08}, KeyCase{SDL_SCANCODE_DELETE, true, 0x2E},
        KeyCase{SDL_SCANCODE_PAGEUP, true, 0x21}, KeyCase{SDL_SCANCODE_PAGEDOWN, true, 0x22},
        KeyCase{SDL_SCANCODE_HOME, true, 0x24}, KeyCase{SDL_SCANCODE_END, true, 0x23},
        KeyCase{SDL_SCANCODE_INSERT, true, 0x2D}, KeyCase{SDL_SCANCODE_PAUSE, true, 0x13},
        KeyCase{SDL_SCANCODE_CAPSLOCK, true, 0x14}, KeyCase{SDL_SCANCODE_LGUI, true, 0x5B},
        KeyCase{SDL_SCANCODE_COMMA, true, 0xBC}, KeyCase{SDL_SCANCODE_GRAVE, true, 0xC0},
        KeyCase{SDL_SCANCODE_NONUSBACKSLASH, true, 0xE2},
        // The keypad follows Num Lock.
        KeyCase{SDL_SCANCODE_KP_1, true, 0x61}, KeyCase{SDL_SCANCODE_KP_9, true, 0x69},
        KeyCase{SDL_SCANCODE_KP_0, true, 0x60}, KeyCase{SDL_SCANCODE_KP_PERIOD, true, 0x6E},
        KeyCase{SDL_SCANCODE_KP_8, false, 0x26}, KeyCase{SDL_SCANCODE_KP_4, false, 0x25},
        KeyCase{SDL_SCANCODE_KP_6, false, 0x27}, KeyCase{SDL_SCANCODE_KP_2, false, 0x28},
        KeyCase{SDL_SCANCODE_KP_0, false, 0x2D}, KeyCase{SDL_SCANCODE_KP_PERIOD, false, 0x2E},
        KeyCase{SDL_SCANCODE_KP_PLUS, false, 0x6B},
        // Keys without a code.
        KeyCase{SDL_SCANCODE_UNKNOWN, true, 0}, KeyCase{SDL_SCANCODE_KP_EQUALSAS400, true, 0}));

TEST(KeyMapRange, EveryCodeFitsTheKeyState) {
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        for (bool num_lock : {false, true}) {
            // Strictly below 256, so that a code can index a table of 256 key states; 255 is the
            // highest that passes.
            EXPECT_LT(sdl::virtual_key(SDL_Scancode(s), num_lock), 256u) << s;
        }
    }
}

}  // namespace
