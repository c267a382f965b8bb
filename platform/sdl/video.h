#pragma once
// SDL's video, as both of the program's windows start it: the game's, and
// the one a recording is watched in.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/sdl/screen.h"

namespace sdl {

// Starts SDL's video on a display someone can see, with the hints every
// window of the program wants; false, said on standard error, when there is
// none.
bool start_video();
// Says on standard error why no window opens, and which display was asked.
void cannot_open_window(std::string_view what);
// The part of the first display that windows may use: the whole screen
// less the panels and docks that the window manager keeps clear.
platform::Rect measure_desktop();

struct WindowFree {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
using WindowPointer = std::unique_ptr<SDL_Window, WindowFree>;

// A hidden window (SDL_WINDOW_HIDDEN is added to `flags`) with a surface to
// draw into, and its screen; false, said on standard error, when either
// cannot be had.
bool open_window(std::string_view title, int width, int height, Uint32 flags, WindowPointer& window,
                 std::optional<Screen>& screen);

}  // namespace sdl
