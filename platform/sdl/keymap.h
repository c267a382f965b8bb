#pragma once
// Physical keys to the virtual-key codes that programs of the classic desktop
// expect: the key's place on the keyboard decides, not the layout's letter.
#include <SDL_scancode.h>

#include <cstdint>

namespace sdl {

// The virtual-key code of a physical key; 0 for keys that have none. With
// Num Lock off the keypad gives the navigation keys printed beside its digits.
std::uint32_t virtual_key(SDL_Scancode scancode, bool num_lock);

}  // namespace sdl
