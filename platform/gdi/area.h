#pragma once
// Clipping of pixel areas to bitmaps.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace gdi {

// A half-open box of pixels: columns left..right-1, rows top..bottom-1.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
};

// The part of a box that lies inside a bitmap; the sums are widened so that
// no coordinate a caller passes can overflow.
inline Box clip_to(const Bitmap& b, std::int64_t left, std::int64_t top, std::int64_t right,
                   std::int64_t bottom) {
    Box box;
    box.left = int(std::clamp<std::int64_t>(left, 0, b.width()));
    box.top = int(std::clamp<std::int64_t>(top, 0, b.height()));
    box.right = int(std::clamp<std::int64_t>(right, 0, b.width()));
    box.bottom = int(std::clamp<std::int64_t>(bottom, 0, b.height()));
    return box;
}

}  // namespace gdi
