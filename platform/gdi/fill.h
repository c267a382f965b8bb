#pragma once
// Filling boxes of a bitmap with one colour.
#include <algorithm>
#include <cstring>

#include "platform/gdi/area.h"
#include "platform/gdi/mono.h"

namespace gdi {

// Four pixels a store: most boxes are narrow (a shot's bar, a tile's rows,
// a border), too narrow for a library call to pay, and a loop of single
// pixels costs a store each. The last store may overlap the one before, so
// no pixel is left to a loop of its own.
inline void fill_pixels(Pixel* p, int n, Pixel v) {
    typedef Pixel Four __attribute__((vector_size(4 * sizeof(Pixel))));
    if (n < 4) {
        for (int i = 0; i < n; ++i) {
            p[i] = v;
        }
        return;
    }
    const Four four = {v, v, v, v};
    for (int i = 0; i < n - 4; i += 4) {
        std::memcpy(p + i, &four, sizeof four);
    }
    std::memcpy(p + n - 4, &four, sizeof four);
}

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
        fill_pixels(b.row(y) + box.left, w, p);
    }
}

}  // namespace gdi
