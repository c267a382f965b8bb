// The transfers of every paint: masks with AND, images and sprites with OR,
// copies. Rows of 32-bit pixels go through in groups of four or eight in
// vector registers; a 1-bit source comes as its expansion to the target's
// colours, made once, so that no pixel is converted or branched on in a loop.
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gdi/fast_transfer.h"

// The helpers below take and give eight-pixel vectors by value, which the
// compilers warn would be passed differently without AVX; they are always
// inlined into the functions built for each instruction set, so none is
// ever passed.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace gdi::detail {

namespace {

template <int L>
struct Lanes {
    typedef Pixel type __attribute__((vector_size(L * sizeof(Pixel))));
};

template <class V>
[[gnu::always_inline]] inline V load(const Pixel* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void store(Pixel* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// Each operation with the source value that leaves a target pixel as it is.
struct And {
    static constexpr Pixel unchanged = ~Pixel{0};
    template <class V>
    V operator()(V d, V s) const {
        return d & s;
    }
};

struct Or {
    static constexpr Pixel unchanged = 0;
    template <class V>
    V operator()(V d, V s) const {
        return d | s;
    }
};

template <class Row>
[[gnu::always_inline]] inline void each_row(const Rows& r, Row row) {
    unsigned char* out = r.out;
    const unsigned char* in = r.in;
    const std::ptrdiff_t out_pitch = r.out_pitch;
    const std::ptrdiff_t in_pitch = r.in_pitch;
    for (int y = 0; y < r.h; ++y, out += out_pitch, in += in_pitch) {
        row(reinterpret_cast<Pixel*>(out), reinterpret_cast<const Pixel*>(in));
    }
}

// Whole groups of L pixels, the last one reaching past the copy's right
// side: there the source is replaced by the value that changes nothing, so
// the pixels beyond are written back as they were. The target must have
// those pixels in its row, and the source readable memory under them.
template <int L, int Groups, class Op>
[[gnu::always_inline]] inline void group_rows(const Rows& r, typename Lanes<L>::type keep,
                                              typename Lanes<L>::type filler) {
    using V = typename Lanes<L>::type;
    const Op op;
    const int groups = Groups > 0 ? Groups : (r.w + L - 1) / L;
    each_row(r, [&](Pixel* out, const Pixel* in) {
        int i = 0;
        for (int g = 1; g < groups; ++g, i += L) {
            store(out + i, op(load<V>(out + i), load<V>(in + i)));
        }
        store(out + i, op(load<V>(out + i), (load<V>(in + i) & keep) | filler));
    });
}

template <int L, class Op>
[[gnu::always_inline]] inline void groups(const Rows& r) {
    using V = typename Lanes<L>::type;
    const V lane = []<std::size_t... k>(std::index_sequence<k...>) {
        return V{Pixel(k)...};
    }
    (std::make_index_sequence<L>{});
    const Pixel used = Pixel((r.w - 1) % L + 1);
    const V keep = V(lane < used);
    const V filler = ~keep & Op::unchanged;
    // Unrolled for the narrow masks, sprites and mines.
    switch ((r.w + L - 1) / L) {
        case 1:
            group_rows<L, 1, Op>(r, keep, filler);
            break;
        case 2:
            group_rows<L, 2, Op>(r, keep, filler);
            break;
        case 3:
            group_rows<L, 3, Op>(r, keep, filler);
            break;
        default:
            group_rows<L, 0, Op>(r, keep, filler);
            break;
    }
}

template <int L>
[[gnu::always_inline]] inline void combine_groups(const Rows& r, Rop rop) {
    if (rop == Rop::srcand) {
        groups<L, And>(r);
    } else {
        groups<L, Or>(r);
    }
}

void combine_groups_sse2(const Rows& r, Rop rop) {
    combine_groups<4>(r, rop);
}

// Only x86 has AVX2 to ask for; elsewhere (a page's WebAssembly) the groups
// stay 4 wide.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void combine_groups_avx2(const Rows& r, Rop rop) {
    combine_groups<8>(r, rop);
}
const bool has_avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
void combine_groups_avx2(const Rows& r, Rop rop) {
    combine_groups<4>(r, rop);
}
const bool has_avx2 = false;
#endif

// Where the wide groups may not reach past the copy: four pixels at a time,
// then two, then one.
template <class Op>
void exact_rows(const Rows& r) {
    using V4 = Lanes<4>::type;
    using V2 = Lanes<2>::type;
    const Op op;
    each_row(r, [&](Pixel* out, const Pixel* in) {
        int i = 0;
        for (; i + 4 <= r.w; i += 4) {
            store(out + i, op(load<V4>(out + i), load<V4>(in + i)));
        }
        if (r.w & 2) {
            store(out + i, op(load<V2>(out + i), load<V2>(in + i)));
            i += 2;
        }
        if (r.w & 1) {
            out[i] = op(out[i], in[i]);
        }
    });
}

int group_width_ = has_avx2 ? 8 : 4;

// Rows that lie back to back in both bitmaps, as a whole frame does, move
// in one block: the C library then writes a large one past the caches.
void copy_rows(const Rows& r) {
    const std::size_t row = std::size_t(r.w) * sizeof(Pixel);
    if (r.out_pitch == std::ptrdiff_t(row) && r.in_pitch == std::ptrdiff_t(row)) {
        std::memmove(r.out, r.in, row * std::size_t(r.h));
        return;
    }
    each_row(r, [&](Pixel* out, const Pixel* in) { std::memmove(out, in, row); });
}

}  // namespace

void combine(const Rows& r, Rop rop, bool room) {
    if (rop == Rop::srccopy) {
        copy_rows(r);
    } else if (!room) {
        rop == Rop::srcand ? exact_rows<And>(r) : exact_rows<Or>(r);
    } else if (group_width_ == 8) {
        combine_groups_avx2(r, rop);
    } else {
        combine_groups_sse2(r, rop);
    }
}

int group_width() {
    return group_width_;
}

int narrow_groups(int pixels) {
    const int before = group_width_;
    group_width_ = pixels >= 8 && has_avx2 ? 8 : 4;
    return before;
}

}  // namespace gdi::detail
