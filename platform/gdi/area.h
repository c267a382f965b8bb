#pragma once
// Clipping of pixel areas to bitmaps.
#include <algorithm>
#include <cstdint>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"

namespace gdi {

using platform::Rect;

// Every pixel of the bitmap.
inline Rect whole(const Bitmap& b) {
    return {0, 0, b.width(), b.height()};
}

// The part of a box that lies inside an area (one that is not empty, or
// {0, 0, 0, 0}); the sums are widened so that no coordinate a caller passes
// can overflow.
inline Rect clip_to(const Rect& area, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom) {
    Rect box;
    box.left = int(std::clamp<std::int64_t>(left, area.left, area.right));
    box.top = int(std::clamp<std::int64_t>(top, area.top, area.bottom));
    box.right = int(std::clamp<std::int64_t>(right, area.left, area.right));
    box.bottom = int(std::clamp<std::int64_t>(bottom, area.top, area.bottom));
    return box;
}

inline Rect clip_to(const Bitmap& b, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom) {
    return clip_to(whole(b), left, top, right, bottom);
}

}  // namespace gdi
