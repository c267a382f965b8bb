#pragma once
// Long games with random keys, as scripts for the scripted platform. The keys
// come from the seed alone, so a run that goes wrong replays exactly.
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

struct RandomPlay {
    std::uint32_t seed = 1;
    int minutes = 1;
    int width = 640;
    int height = 480;
    // Written after every tick: the script's own check (a command, or "").
    std::string_view after_tick;
};

// Arrows and CTRL held and released, taps, auto-repeat, now and then a key
// that starts a game on the title screen or answers a question (RETURN
// presses the focused button, which the arrows move), and a paint of the
// system's own. No ESC: the run never ends on its own.
std::string random_play_script(const RandomPlay& play);

// How many times `pattern` occurs in `text`.
std::size_t occurrences(std::string_view text, std::string_view pattern);

}  // namespace testsupport
