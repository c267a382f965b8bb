#pragma once
// Filling boxes of a bitmap with one colour.
#include <algorithm>
#include <cstring>

#include "platform/gdi/area.h"
#include "platform/gdi/mono.h"

namespace gdi {

// Four pixels a store: most boxes are narrow (a shot's bar, a tile's rows,
// a border), too narrow for a library call to pay, and a loop of single
// pixels costs a store each. Up to 64 pixels, as many stores from each end
// as reach the middle, overlapping there: one branch on the width's class
// and none on the width itself, which changes from box to box as clips cut
// them, so that no loop's end is mispredicted. Wider rows take a loop.
namespace detail {

typedef Pixel Four __attribute__((vector_size(4 * sizeof(Pixel))));

template <int stores>
inline void fill_from_both_ends(Pixel* p, int n, Four four) {
    for (int i = 0; i < stores; ++i) {
        std::memcpy(p + 4 * i, &four, sizeof four);
        std::memcpy(p + n - 4 * (i + 1), &four, sizeof four);
    }
}

}  // namespace detail

inline void fill_pixels(Pixel* p, int n, Pixel v) {
    if (n < 4) {
        if (n > 0) {
            p[0] = v;
            p[n / 2] = v;
            p[n - 1] = v;
        }
        return;
    }
    const detail::Four four = {v, v, v, v};
    if (n <= 8) {
        detail::fill_from_both_ends<1>(p, n, four);
    } else if (n <= 16) {
        detail::fill_from_both_ends<2>(p, n, four);
    } else if (n <= 32) {
        detail::fill_from_both_ends<4>(p, n, four);
    } else if (n <= 64) {
        detail::fill_from_both_ends<8>(p, n, four);
    } else {
        for (int i = 0; i < n - 4; i += 4) {
            std::memcpy(p + i, &four, sizeof four);
        }
        std::memcpy(p + n - 4, &four, sizeof four);
    }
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
