#pragma once
// The sounds. Each request names its file again and starts it at once; a new
// request cuts off the sound that plays, so the last one of a frame pass is
// the one heard.
#include <array>
#include <string_view>

#include "platform/host/host.h"

// A sound: its wave file, the same in the working directory and among the
// copies built into the program (assets/), and what plays it, for the help
// and the manual.
struct Hang {
    std::string_view fajl;
    std::string_view szerepe;
};

inline constexpr Hang loveshang{"loveshang.wav", "a shot fired"};
inline constexpr Hang utkozeshang{"utkozeshang.wav",
                                  "a mine, UFO or mine-layer blown up, or crashed into"};
inline constexpr Hang placcshang{"placcshang.wav", "a jellyfish hit"};
inline constexpr Hang felveszhang{"felveszhang.wav", "a pickup collected"};

// Every sound, for the lists of files.
inline constexpr std::array hangok = {loveshang, utkozeshang, placcshang, felveszhang};

inline void hangotjatszik(platform::Requests& host, const Hang& hang) {
    host.play_sound(hang.fajl);
}
