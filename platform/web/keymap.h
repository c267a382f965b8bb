#pragma once
// The page's physical keys (KeyboardEvent.code) to the virtual-key codes that
// programs of the classic desktop expect: the key's place decides, not the
// layout's letter, as on the desktop.
#include <cstdint>
#include <string_view>

namespace web {

// 0 for keys that have none. The keypad gives its digits with Num Lock on;
// the page reports it off as the navigation keys' own codes.
std::uint32_t virtual_key(std::string_view code);

}  // namespace web
