// The transfers of every paint: masks with AND, images and sprites with OR,
// copies. Whole rows of 32-bit pixels go through four at a time in vector
// registers; a 1-bit source comes as its expansion to the target's colours,
// made once, so that no pixel is converted or branched on in the loop.
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gdi/transfer.h"

namespace gdi::detail {

namespace {

using Pixels4 = Pixel __attribute__((vector_size(16)));
using Pixels2 = Pixel __attribute__((vector_size(8)));

template <class V>
V load(const Pixel* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
void store(Pixel* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// The rows of one copy: where the first target and source pixels lie, and
// the bytes from each row to the next.
struct Rows {
    unsigned char* out;
    std::ptrdiff_t out_pitch;
    const unsigned char* in;
    std::ptrdiff_t in_pitch;
    int w, h;
};

// Four pixels at a time, then two, then one. The mask's AND and the image's
// OR that follows it cut a row into the same pieces, so each read of the OR
// meets exactly one earlier write and takes its bytes straight from it; a
// last group of four overlapping the one before would make it wait for both.
template <class Op>
void combine_row(Pixel* out, const Pixel* in, int n, Op op) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        store(out + i, op(load<Pixels4>(out + i), load<Pixels4>(in + i)));
    }
    if (n & 2) {
        store(out + i, op(load<Pixels2>(out + i), load<Pixels2>(in + i)));
        i += 2;
    }
    if (n & 1) {
        out[i] = op(out[i], in[i]);
    }
}

// The same for a width known when compiling, unrolled: sprites, masks and
// mines are narrow, and there the loop's own steps would cost as much as the
// pixels.
template <int N, class Op>
void combine_fixed_row(Pixel* out, const Pixel* in, Op op) {
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (store(out + 4 * k, op(load<Pixels4>(out + 4 * k), load<Pixels4>(in + 4 * k))), ...);
    }
    (std::make_index_sequence<N / 4>{});
    constexpr int i = N / 4 * 4;
    if constexpr ((N & 2) != 0) {
        store(out + i, op(load<Pixels2>(out + i), load<Pixels2>(in + i)));
    }
    if constexpr ((N & 1) != 0) {
        out[N - 1] = op(out[N - 1], in[N - 1]);
    }
}

template <class Row>
void each_row(const Rows& r, Row row) {
    unsigned char* out = r.out;
    const unsigned char* in = r.in;
    for (int y = 0; y < r.h; ++y, out += r.out_pitch, in += r.in_pitch) {
        row(reinterpret_cast<Pixel*>(out), reinterpret_cast<const Pixel*>(in));
    }
}

constexpr int fixed_widths = 16;

template <class Op, int... N>
constexpr auto fixed_kernels(std::integer_sequence<int, N...>) {
    using Kernel = void (*)(const Rows&);
    return std::array<Kernel, sizeof...(N)>{[](const Rows& r) {
        each_row(r, [](Pixel* out, const Pixel* in) { combine_fixed_row<N + 1>(out, in, Op{}); });
    }...};
}

template <class Op>
void combine_rows(const Rows& r) {
    static constexpr auto fixed =
        fixed_kernels<Op>(std::make_integer_sequence<int, fixed_widths>{});
    if (r.w <= fixed_widths) {
        fixed[std::size_t(r.w - 1)](r);
        return;
    }
    each_row(r, [&](Pixel* out, const Pixel* in) { combine_row(out, in, r.w, Op{}); });
}

struct And {
    template <class V>
    V operator()(V d, V s) const {
        return d & s;
    }
};

struct Or {
    template <class V>
    V operator()(V d, V s) const {
        return d | s;
    }
};

void combine(const Rows& r, Rop rop) {
    switch (rop) {
        case Rop::srccopy:
            each_row(r, [&](Pixel* out, const Pixel* in) {
                std::memmove(out, in, std::size_t(r.w) * sizeof(Pixel));
            });
            break;
        case Rop::srcand:
            combine_rows<And>(r);
            break;
        default:
            combine_rows<Or>(r);
            break;
    }
}

// Distinct bitmaps may still be views of the same memory, where the wide
// reads would see what the row has just written, unlike the general path.
bool shares_memory(const Bitmap& a, const Bitmap& b) {
    auto span = [](const Bitmap& m) {
        const auto first = reinterpret_cast<std::uintptr_t>(m.row(0));
        const auto last = reinterpret_cast<std::uintptr_t>(m.row(m.height() - 1) + m.width());
        return std::pair{std::min(first, last), std::max(first, last)};
    };
    const auto [a0, a1] = span(a);
    const auto [b0, b1] = span(b);
    return a0 < b1 && b0 < a1;
}

}  // namespace

bool fast_transfer(const Context& dst_dc, Bitmap& dst, const Bitmap& src, const Copy& c, Rop rop) {
    if (dst.format() != Format::color ||
        (rop != Rop::srccopy && rop != Rop::srcand && rop != Rop::srcpaint)) {
        return false;
    }
    Rows rows{
        reinterpret_cast<unsigned char*>(dst.row(c.y) + c.x), dst.pitch(), nullptr, 0, c.w, c.h};
    if (src.format() == Format::mono) {
        const Pixel* pixels =
            src.expansion(to_pixel(dst_dc.bk_color()), to_pixel(dst_dc.text_color()));
        const std::ptrdiff_t width = src.width();
        rows.in = reinterpret_cast<const unsigned char*>(pixels + c.sy * width + c.sx);
        rows.in_pitch = width * std::ptrdiff_t(sizeof(Pixel));
    } else if (rop != Rop::srccopy && shares_memory(dst, src)) {
        return false;
    } else {
        rows.in = reinterpret_cast<const unsigned char*>(src.row(c.sy) + c.sx);
        rows.in_pitch = src.pitch();
    }
    combine(rows, rop);
    return true;
}

}  // namespace gdi::detail
