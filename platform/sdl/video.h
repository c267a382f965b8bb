#pragma once
// SDL's video, as both of the program's windows start it: the game's, and
// the one a recording is watched in.
#include <string_view>

#include "platform/base/rect.h"

namespace sdl {

// Starts SDL's video on a display someone can see, with the hints every
// window of the program wants; false, said on standard error, when there is
// none.
bool start_video();
// Says on standard error why no window opens, and which display was asked.
void cannot_open_window(std::string_view what);
// The whole screen, panels included.
platform::Rect measure_desktop();

}  // namespace sdl
