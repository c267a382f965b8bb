#pragma once
// Filling boxes of a bitmap with one colour.
#include <algorithm>

#include "platform/gdi/area.h"
#include "platform/gdi/mono.h"

namespace gdi {

// Fills a box that already lies inside the bitmap.
inline void fill_box(Bitmap& b, const Rect& box, Pixel p) {
    if (box.empty()) {
        return;
    }
    const int w = box.right - box.left;
    if (b.format() == Format::mono) {
        const std::uint8_t bit = nearer_is_white(p) ? 1 : 0;
        for (int y = box.top; y < box.bottom; ++y) {
            std::fill_n(b.bits_row(y) + box.left, w, bit);
        }
        return;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        std::fill_n(b.row(y) + box.left, w, p);
    }
}

}  // namespace gdi
