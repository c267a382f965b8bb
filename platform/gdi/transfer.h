#pragma once
// The two ways a clipped transfer is carried out: the general one, pixel by
// pixel, for every pair of formats and every raster operation; and the fast
// one, for the transfers that a paint is made of. Both give the same pixels,
// and the tests hold them against each other.
#include <algorithm>
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace gdi::detail {

// A copy after clipping: w x h pixels from (sx, sy) of the source to (x, y)
// of the target, inside both bitmaps.
struct Copy {
    int x, y, w, h, sx, sy;
};

// Shifts the start of one axis until both the target and the source start
// inside their bitmaps, then cuts the length at both far edges.
[[gnu::always_inline]] inline bool clip_axis(int& d, int& s, int& len, int d_size, int s_size) {
    std::int64_t dd = d, ss = s, ll = len;
    const std::int64_t shift = std::max<std::int64_t>({0, -dd, -ss});
    dd += shift;
    ss += shift;
    ll -= shift;
    ll = std::min<std::int64_t>({ll, d_size - dd, s_size - ss});
    if (ll <= 0) {
        return false;
    }
    d = int(dd);
    s = int(ss);
    len = int(ll);
    return true;
}

[[gnu::always_inline]] inline bool clip(Copy& c, const Bitmap& dst, const Bitmap& src) {
    return c.w > 0 && c.h > 0 && clip_axis(c.x, c.sx, c.w, dst.width(), src.width()) &&
           clip_axis(c.y, c.sy, c.h, dst.height(), src.height());
}

void general_transfer(const Context& dst_dc, Bitmap& dst, const Context& src_dc, const Bitmap& src,
                      const Copy& c, Rop rop);

// The fast path's groups are as wide as the machine allows: 8 pixels with
// AVX2, otherwise 4. Tests narrow them, to try each width the machine has;
// gives the width before.
int narrow_groups(int pixels);

// bit_blt through the general path alone.
void general_bit_blt(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy,
                     Rop rop);

}  // namespace gdi::detail
