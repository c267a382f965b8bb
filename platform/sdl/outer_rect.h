#pragma once
// The window's outer rectangle as the program reads it: the client area that
// the window manager really gave, with the frame it says it drew around it.
#include "platform/base/rect.h"

namespace sdl {

// The frame's widths on each side of the client area; none on a window
// system that keeps its decorations to itself.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// How far the rectangle may reach right of and below what shows of the
// program's picture, which fills the client area from its top-left corner
// up to `width` by `height`.
struct Reach {
    int width = 0;
    int height = 0;
    int right = 0;
    int down = 0;
};

// The client area that puts the window's outer edges on `outer`'s.
platform::Rect client_within(const platform::Rect& outer, const FrameExtents& frame);

// The client area of a window that fills `outer` maximised, when it is
// restored with a frame the window manager never said: an eighth of `outer`
// less each way (64 px across and 96 down at least), centred, so that a frame
// as thick as any usual one (a tall caption, libdecor's title bar and its
// shadow) still fits inside.
platform::Rect restored_within(const platform::Rect& outer);

// The client area with as much of its frame as `reach` lets count: a frame
// too wide or too tall loses the part beyond reach, its left and top sides
// first; a client area larger than the picture ends the rectangle that far
// inside itself.
platform::Rect outer_rect(const platform::Rect& client, const FrameExtents& frame,
                          const Reach& reach);

}  // namespace sdl
