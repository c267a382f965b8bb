#pragma once
// The four sounds. Each request names its file again and starts it at once;
// a new request cuts off the sound that plays, so the last one of a frame
// pass is the one heard.
#include <string_view>

#include "platform/host/host.h"

constexpr std::string_view loveshang = "loveshang.wav";      // a shot is fired
constexpr std::string_view utkozeshang = "utkozeshang.wav";  // a crash
constexpr std::string_view placcshang = "placcshang.wav";    // a jellyfish bursts
constexpr std::string_view felveszhang = "felveszhang.wav";  // a pickup is collected

inline void hangotjatszik(platform::Requests& host, std::string_view fajl) {
    host.play_sound(fajl);
}
