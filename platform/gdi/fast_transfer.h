#pragma once
// The fast transfers: colour and 1-bit sources onto a colour target, with
// SRCCOPY, SRCAND and SRCPAINT, as a paint makes thousands of them. The
// choice of path is inline, so that a small copy's numbers stay in
// registers on their way from the clipping to the rows.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/gdi/transfer.h"

namespace gdi::detail {

// The rows of one copy: where the first target and source pixels lie, and
// the bytes from each row to the next.
struct Rows {
    unsigned char* out;
    std::ptrdiff_t out_pitch;
    const unsigned char* in;
    std::ptrdiff_t in_pitch;
    int w, h;
};

// The rows through the operation. `room`: the target has the pixels up to
// the next multiple of `group_width()` right of each row, and the source
// readable memory there.
void combine(const Rows& r, Rop rop, bool room);

// Pixels in a group: as many as this machine's widest registers hold.
int group_width();

// Distinct bitmaps may still be views of the same memory, where the wide
// reads would see what the row has just written, unlike the general path.
inline bool shares_memory(const Bitmap& a, const Bitmap& b) {
    auto span = [](const Bitmap& m) {
        const auto first = reinterpret_cast<std::uintptr_t>(m.row(0));
        const auto last = reinterpret_cast<std::uintptr_t>(m.row(m.height() - 1) + m.width());
        return std::pair{std::min(first, last), std::max(first, last)};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

// False, having done nothing, for any other transfer.
[[gnu::always_inline]] inline bool fast_transfer(const Context& dst_dc, Bitmap& dst,
                                                 const Bitmap& src, const Copy& c, Rop rop) {
    if (dst.format() != Format::color ||
        (rop != Rop::srccopy && rop != Rop::srcand && rop != Rop::srcpaint)) {
        return false;
    }
    const int group = group_width();
    const int reach = (c.w + group - 1) & -group;
    bool room = c.x + reach <= dst.width();
    Rows rows{
        reinterpret_cast<unsigned char*>(dst.row(c.y) + c.x), dst.pitch(), nullptr, 0, c.w, c.h};
    if (src.format() == Format::mono) {
        const Pixel* pixels =
            src.expansion(to_pixel(dst_dc.bk_color()), to_pixel(dst_dc.text_color()));
        const std::ptrdiff_t width = src.width();
        rows.in = reinterpret_cast<const unsigned char*>(pixels + c.sy * width + c.sx);
        rows.in_pitch = width * std::ptrdiff_t(sizeof(Pixel));
    } else {
        if (rop != Rop::srccopy && (!dst.owns_pixels() || !src.owns_pixels()) &&
            shares_memory(dst, src)) {
            return false;
        }
        room = room && (src.owns_pixels() || c.sx + reach <= src.width());
        rows.in = reinterpret_cast<const unsigned char*>(src.row(c.sy) + c.sx);
        rows.in_pitch = src.pitch();
    }
    combine(rows, rop, room);
    return true;
}

}  // namespace gdi::detail
