#pragma once
#include <cstdint>

namespace platform {

// A box of pixels by its edges: columns left..right-1, rows top..bottom-1.
// The window's and the desktop's rectangles, the drawing layer's clipped
// areas and the dialog's parts are all this one shape.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
