#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/gdi/fast_transfer.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recorder.h"

namespace gdi {

namespace detail {

namespace {

constexpr Pixel rgb_bits = 0x00FFFFFFu;

// Calls `f` with the operation of the raster code as a function object, so
// that every pixel loop is compiled once per operation.
template <class F>
void with_rop(Rop rop, F&& f) {
    switch (rop) {
        case Rop::srccopy:
            f([](auto, auto s) { return s; });
            break;
        case Rop::srcand:
            f([](auto d, auto s) { return decltype(d)(d & s); });
            break;
        case Rop::srcpaint:
            f([](auto d, auto s) { return decltype(d)(d | s); });
            break;
        case Rop::srcinvert:
            f([](auto d, auto s) { return decltype(d)(d ^ s); });
            break;
    }
}

// `in(r)` is the first source pixel of row r of the copy; `convert` turns a
// source pixel into the target's format.
template <class In, class Convert, class Op>
void blend_color(Bitmap& dst, const Copy& c, In in, Convert convert, Op op) {
    for (int r = 0; r < c.h; ++r) {
        Pixel* out = dst.row(c.y + r) + c.x;
        const auto* from = in(r);
        for (int i = 0; i < c.w; ++i) {
            out[i] = op(out[i], convert(from[i]));
        }
    }
}

template <class In, class Convert, class Op>
void blend_mono(Bitmap& dst, const Copy& c, In in, Convert convert, Op op) {
    for (int r = 0; r < c.h; ++r) {
        std::uint8_t* out = dst.bits_row(c.y + r) + c.x;
        const auto* from = in(r);
        for (int i = 0; i < c.w; ++i) {
            out[i] = op(out[i], convert(from[i]));
        }
    }
}

auto color_rows(const Bitmap& src, const Copy& c) {
    return [&src, &c](int r) { return src.row(c.sy + r) + c.sx; };
}

auto mono_rows(const Bitmap& src, const Copy& c) {
    return [&src, &c](int r) { return src.bits_row(c.sy + r) + c.sx; };
}

void color_to_color(Bitmap& dst, const Bitmap& src, const Copy& c, Rop rop) {
    with_rop(rop, [&](auto op) {
        blend_color(
            dst, c, color_rows(src, c), [](Pixel p) { return p; }, op);
    });
}

// 1 bits take the target's background colour, 0 bits its text colour.
void mono_to_color(Bitmap& dst, const Context& dst_dc, const Bitmap& src, const Copy& c, Rop rop) {
    const Pixel one = to_pixel(dst_dc.bk_color());
    const Pixel zero = to_pixel(dst_dc.text_color());
    with_rop(rop, [&](auto op) {
        blend_color(
            dst, c, mono_rows(src, c), [=](std::uint8_t bit) { return bit ? one : zero; }, op);
    });
}

// Pixels of the source's background colour give 1, all others 0.
void color_to_mono(Bitmap& dst, const Bitmap& src, const Context& src_dc, const Copy& c, Rop rop) {
    const Pixel key = to_pixel(src_dc.bk_color());
    with_rop(rop, [&](auto op) {
        blend_mono(
            dst, c, color_rows(src, c),
            [=](Pixel p) { return std::uint8_t((p & rgb_bits) == key ? 1 : 0); }, op);
    });
}

void mono_to_mono(Bitmap& dst, const Bitmap& src, const Copy& c, Rop rop) {
    with_rop(rop, [&](auto op) {
        blend_mono(
            dst, c, mono_rows(src, c), [](std::uint8_t bit) { return bit; }, op);
    });
}

}  // namespace

void general_transfer(const Context& dst_dc, Bitmap& dst, const Context& src_dc, const Bitmap& src,
                      const Copy& c, Rop rop) {
    const bool mono_dst = dst.format() == Format::mono;
    const bool mono_src = src.format() == Format::mono;
    if (mono_dst && mono_src) {
        mono_to_mono(dst, src, c, rop);
    } else if (mono_dst) {
        color_to_mono(dst, src, src_dc, c, rop);
    } else if (mono_src) {
        mono_to_color(dst, dst_dc, src, c, rop);
    } else {
        color_to_color(dst, src, c, rop);
    }
}

namespace {

// A plain copy into a bitmap that notes its changes notes only what differed:
// a frame copied to the window where it was drawn again unchanged (the title,
// the labels, a star that stayed) leaves nothing there to present.
void copy_noting_changes(Bitmap& dst, const Bitmap& src, const Copy& c) {
    Rect changed{};
    for (int r = 0; r < c.h; ++r) {
        Pixel* out = dst.row(c.y + r) + c.x;
        const Pixel* in = src.row(c.sy + r) + c.sx;
        if (std::memcmp(out, in, std::size_t(c.w) * sizeof(Pixel)) == 0) {
            continue;
        }
        int first = 0;
        while (out[first] == in[first]) {
            ++first;
        }
        int last = c.w - 1;
        while (out[last] == in[last]) {
            --last;
        }
        std::memcpy(out + first, in + first, std::size_t(last - first + 1) * sizeof(Pixel));
        changed =
            platform::bounding_box(changed, {c.x + first, c.y + r, c.x + last + 1, c.y + r + 1});
    }
    dst.note_damage(changed);
}

// The source area alone, for a copy within one bitmap whose areas overlap.
Bitmap cut(const Bitmap& src, const Copy& c) {
    Bitmap part = src.format() == Format::mono ? Bitmap::mono(c.w, c.h) : Bitmap::color(c.w, c.h);
    for (int r = 0; r < c.h; ++r) {
        for (int i = 0; i < c.w; ++i) {
            part.set_pixel(i, r, src.pixel(c.sx + i, c.sy + r));
        }
    }
    return part;
}

}  // namespace

// Clips, and gives `transfer` a source apart from the target. Inline, like
// the clipping, so that the numbers of a small copy stay in registers.
template <class Transfer>
[[gnu::always_inline]] inline void blit(Context& dst, int x, int y, int w, int h,
                                        const Context& src, int sx, int sy, Rop rop,
                                        Transfer transfer) {
    if (recorded_blit(dst, x, y, w, h, src, sx, sy, rop)) {
        return;
    }
    Bitmap* target = dst.bitmap();
    const Bitmap* source = src.bitmap();
    if (target == nullptr || source == nullptr || target->empty() || source->empty()) {
        return;
    }
    Copy c{x, y, w, h, sx, sy};
    if (!clip(c, *target, *source)) {
        return;
    }
    if (rop == Rop::srccopy && target->tracks_damage() && target != source &&
        target->format() == Format::color && source->format() == Format::color) {
        copy_noting_changes(*target, *source, c);
        return;
    }
    target->note_damage({c.x, c.y, c.x + c.w, c.y + c.h});
    if (target == source) {
        const Bitmap part = cut(*source, c);
        transfer(dst, *target, src, part, Copy{c.x, c.y, c.w, c.h, 0, 0}, rop);
        return;
    }
    transfer(dst, *target, src, *source, c, rop);
}

void general_bit_blt(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy,
                     Rop rop) {
    blit(dst, x, y, w, h, src, sx, sy, rop, general_transfer);
}

}  // namespace detail

namespace {

struct FastOrGeneral {
    [[gnu::always_inline]] void operator()(const Context& dst_dc, Bitmap& dst,
                                           const Context& src_dc, const Bitmap& src,
                                           const detail::Copy& c, Rop rop) const {
        if (!detail::fast_transfer(dst_dc, dst, src, c, rop)) {
            detail::general_transfer(dst_dc, dst, src_dc, src, c, rop);
        }
    }
};

}  // namespace

void bit_blt(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy,
             Rop rop) {
    detail::blit(dst, x, y, w, h, src, sx, sy, rop, FastOrGeneral{});
}

}  // namespace gdi
