#pragma once
// Clipping of pixel areas to bitmaps.
#include <algorithm>
#include <cstdint>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"

namespace gdi {

using platform::Rect;

// The part of a box that lies inside a bitmap; the sums are widened so that
// no coordinate a caller passes can overflow.
inline Rect clip_to(const Bitmap& b, std::int64_t left, std::int64_t top, std::int64_t right,
                    std::int64_t bottom) {
    Rect box;
    box.left = int(std::clamp<std::int64_t>(left, 0, b.width()));
    box.top = int(std::clamp<std::int64_t>(top, 0, b.height()));
    box.right = int(std::clamp<std::int64_t>(right, 0, b.width()));
    box.bottom = int(std::clamp<std::int64_t>(bottom, 0, b.height()));
    return box;
}

}  // namespace gdi
