#pragma once
// The icon a window hands its window manager, as task bars read it: the
// _NET_WM_ICON property, width and height first, then ARGB pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace sdltest {

struct WindowIcon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // row-major, top row first
};

// The window's first icon; an empty one when it has none.
WindowIcon window_icon(const std::string& display, unsigned long window);

}  // namespace sdltest
