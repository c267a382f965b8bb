#pragma once
// The names that scripts give keys: CTRL, ESC, the arrows, RETURN, SPACE,
// TAB, F10, and the letters and digits as themselves. The scripted platform
// reads them, and a recording of a real session writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The code a name stands for; none for a word that is no name.
std::optional<std::uint32_t> key_by_name(std::string_view name);
// The key's name, or its code in hexadecimal (0x2E) when it has none.
std::string key_name(std::uint32_t vk);

}  // namespace platform
