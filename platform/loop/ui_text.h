#pragma once
// The platform's own words on screen. The desktop this program comes from
// spoke Hungarian to its user, so its question boxes do here too: the two
// buttons and the letter key that presses each one.
#include <cstdint>
#include <string_view>

#include "platform/base/vk.h"

namespace loop::ui_text {

constexpr std::string_view yes_label = "Igen";
constexpr std::string_view no_label = "Nem";
constexpr std::uint32_t yes_key = platform::vk::key('I');
constexpr std::uint32_t no_key = platform::vk::key('N');

}  // namespace loop::ui_text
