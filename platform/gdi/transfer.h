#pragma once
// The two ways a clipped transfer is carried out: the general one, pixel by
// pixel, for every pair of formats and every raster operation; and the fast
// one, for the transfers that a paint is made of. Both give the same pixels,
// and the tests hold them against each other.
#include "platform/gdi/gdi.h"

namespace gdi::detail {

// A copy after clipping: w x h pixels from (sx, sy) of the source to (x, y)
// of the target, inside both bitmaps.
struct Copy {
    int x, y, w, h, sx, sy;
};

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
