#pragma once
// The platform's own words on screen. The desktop this program comes from
// spoke Hungarian to its user, so its question boxes do here too, unless the
// player's catalogue has other words: the two buttons, each with an
// ampersand before the letter key that presses it.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/translatable.h"

namespace loop::ui_text {

// TRANSLATORS: the buttons of a Yes/No question; the letter after the
// ampersand is the key that presses the button.
constexpr std::string_view yes_button = N_("&Igen");
constexpr std::string_view no_button = N_("&Nem");

// TRANSLATORS: shown over the picture while the game is paused (P or Pause),
// and while a replay is.
constexpr std::string_view paused = N_("Szünet");
// TRANSLATORS: the first word of what a replay's window shows over it, its
// time, length and speed following.
constexpr std::string_view replay = N_("Visszajátszás");
// TRANSLATORS: shown at the end of a replay: HOME plays it again, ESC
// closes its window.
constexpr std::string_view replay_ended = N_("HOME: újra, ESC: bezárás");

// A button's label as shown, and the key that presses it.
struct Label {
    std::string text;
    std::uint32_t key = 0;  // a virtual-key code; 0 for none
};

// The label without its marker. The letter or digit after the ampersand is
// its key, and "&&" shows one ampersand; a label with no marker before a
// letter or a digit has no key.
Label label(std::string_view marked);

}  // namespace loop::ui_text
