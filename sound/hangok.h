#pragma once
// The sounds. Each request names its file again and starts it at once; a new
// request cuts off the sound that plays, so the last one of a frame pass is
// the one heard.
#include <array>
#include <string_view>

#include "platform/host/host.h"

// A sound: its wave file, the same in the working directory and among the
// copies built into the program (assets/), and when it plays, for the
// manual.
struct Hang {
    std::string_view fajl;
    std::string_view szerepe;
};

inline constexpr Hang loveshang{"loveshang.wav", "a shot is fired"};
inline constexpr Hang utkozeshang{"utkozeshang.wav", "a mine, a UFO or a mine-layer blows up"};
inline constexpr Hang placcshang{"placcshang.wav", "a jellyfish is hit"};
inline constexpr Hang felveszhang{"felveszhang.wav", "a pickup is collected"};

// Every sound, for the lists of files.
inline constexpr std::array hangok = {loveshang, utkozeshang, placcshang, felveszhang};

inline void hangotjatszik(platform::Requests& host, const Hang& hang) {
    host.play_sound(hang.fajl);
}
