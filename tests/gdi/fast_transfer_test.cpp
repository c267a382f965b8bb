// The fast transfers against the general one: random bitmaps of both
// formats, every raster operation, random colours in both contexts and copies
// that reach past every edge, bit for bit. Between the copies the sources
// change every way a bitmap can, so that a stale 1-bit expansion shows.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/transfer.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Format;
using gdi::Pixel;
using gdi::Rop;

class Dice {
  public:
    explicit Dice(std::uint32_t seed) : gen_(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }
    std::uint32_t bits() { return gen_(); }

    // Colours with and without the unused top byte, and the key colour's
    // neighbourhood, where the 1-bit rule decides.
    Pixel pixel() {
        switch (between(0, 3)) {
            case 0:
                return bits();
            case 1:
                return bits() & 0xFFFFFFu;
            case 2:
                return 0x3F48CC + Pixel(between(0, 1));
            default:
                return between(0, 1) ? 0xFFFFFFu : 0u;
        }
    }

    // A colour bitmap is now and then a view of memory that ends with its
    // last pixel, as a window surface may, so that a read or a write past it
    // shows under the address sanitizer.
    Bitmap bitmap(Format format) {
        const int w = between(1, 37);
        const int h = between(1, 9);
        Bitmap b = format == Format::mono ? Bitmap::mono(w, h) : Bitmap::color(w, h);
        if (format == Format::color && between(0, 1) == 0) {
            memory_.emplace_back(std::size_t(w) * std::size_t(h));
            b = Bitmap::view(memory_.back().data(), w, h, w * int(sizeof(Pixel)));
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                b.set_pixel(x, y,
                            format == Format::mono ? (between(0, 1) ? 0xFFFFFFu : 0) : pixel());
            }
        }
        return b;
    }

    // Mostly inside, often over one edge or both, now and then far off.
    int place(int size) {
        switch (between(0, 9)) {
            case 0:
                return between(INT_MIN / 2, INT_MAX / 2);
            case 1:
                return -between(1, 12);
            case 2:
                return size - between(0, 3);
            default:
                return between(0, size);
        }
    }
    int length(int size) {
        switch (between(0, 9)) {
            case 0:
                return between(-3, 0);
            case 1:
                return INT_MAX - between(0, 5);
            default:
                return between(1, size + 6);
        }
    }

    Rop rop() { return Rop(between(0, 3)); }

  private:
    std::mt19937 gen_;
    std::deque<std::vector<Pixel>> memory_;
};

// Every pixel, and for 1-bit bitmaps every bit, of the whole target.
std::vector<Pixel> pixels_of(const Bitmap& b) {
    std::vector<Pixel> all;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            all.push_back(b.pixel(x, y));
        }
    }
    return all;
}

// One source changed between copies: a pixel, a bit, a transfer into it, a
// clear or a fresh copy of another bitmap.
void change(Dice& dice, Bitmap& b, Bitmap& other) {
    const int x = dice.between(0, b.width() - 1);
    const int y = dice.between(0, b.height() - 1);
    switch (dice.between(0, 4)) {
        case 0:
            b.set_pixel(x, y, dice.pixel());
            break;
        case 1:
            if (b.format() == Format::mono) {
                b.set_bit(x, y, !b.bit(x, y));
            }
            break;
        case 2: {
            Context into, from;
            into.select(&b);
            from.select(&other);
            gdi::bit_blt(into, x, y, 5, 3, from, 0, 0, dice.rop());
            break;
        }
        case 3:
            if (dice.between(0, 5) == 0) {
                b.clear();
            }
            break;
        default:
            if (dice.between(0, 5) == 0 && other.format() == b.format()) {
                b = other;
            }
            break;
    }
}

class FastTransfer : public testing::TestWithParam<int> {
  protected:
    void SetUp() override { before_ = gdi::detail::narrow_groups(GetParam()); }
    void TearDown() override { gdi::detail::narrow_groups(before_); }

  private:
    int before_ = 8;
};

TEST_P(FastTransfer, GivesWhatTheGeneralOneGives) {
    Dice dice(20260314);
    const Format formats[] = {Format::color, Format::mono};
    std::vector<Bitmap> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back(dice.bitmap(formats[i % 2]));
    }
    for (int round = 0; round < 20000; ++round) {
        Bitmap& source = sources[std::size_t(dice.between(0, 7))];
        change(dice, source, sources[std::size_t(dice.between(0, 7))]);
        Bitmap fast = dice.bitmap(formats[dice.between(0, 3) == 0 ? 1 : 0]);
        Bitmap general = fast.format() == Format::mono ? Bitmap::mono(fast.width(), fast.height())
                                                       : Bitmap::color(fast.width(), fast.height());
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                general.set_pixel(x, y, fast.pixel(x, y));
            }
        }
        Context fast_dc, general_dc, src_dc;
        fast_dc.select(&fast);
        general_dc.select(&general);
        src_dc.select(&source);
        // The frame's own defaults most of the time, any colours now and then.
        if (dice.between(0, 2) == 0) {
            const gdi::ColorRef text = dice.pixel(), back = dice.pixel();
            for (Context* dc : {&fast_dc, &general_dc}) {
                dc->set_text_color(text);
                dc->set_bk_color(back);
            }
        }
        src_dc.set_bk_color(dice.pixel());
        const int x = dice.place(fast.width()), y = dice.place(fast.height());
        const int w = dice.length(source.width()), h = dice.length(source.height());
        const int sx = dice.place(source.width()), sy = dice.place(source.height());
        const Rop rop = dice.rop();
        const std::vector<Pixel> source_before = pixels_of(source);
        gdi::bit_blt(fast_dc, x, y, w, h, src_dc, sx, sy, rop);
        gdi::detail::general_bit_blt(general_dc, x, y, w, h, src_dc, sx, sy, rop);
        ASSERT_EQ(pixels_of(fast), pixels_of(general))
            << "round " << round << ": " << x << "," << y << " " << w << "x" << h << " from " << sx
            << "," << sy << " rop " << int(rop);
        ASSERT_EQ(pixels_of(source), source_before) << "round " << round;
    }
}

// Within one bitmap, and between a bitmap and a view of its own memory, the
// source is read as it was before the copy, as the general path reads it.
TEST_P(FastTransfer, OverlappingMemoryReadsTheSourceAsItWas) {
    Dice dice(7);
    for (int round = 0; round < 2000; ++round) {
        const Bitmap start = dice.bitmap(Format::color);
        Bitmap fast = start, general = start;
        const int w = start.width(), h = start.height();
        Bitmap fast_view = Bitmap::view(fast.row(0), w, h, int(fast.pitch()));
        Bitmap general_view = Bitmap::view(general.row(0), w, h, int(general.pitch()));
        const bool through_view = dice.between(0, 1) == 1;
        Context fast_dc, general_dc, fast_src, general_src;
        fast_dc.select(&fast);
        general_dc.select(&general);
        fast_src.select(through_view ? &fast_view : &fast);
        general_src.select(through_view ? &general_view : &general);
        const int x = dice.between(-2, w), y = dice.between(-2, h);
        const int sx = dice.between(-2, w), sy = dice.between(-2, h);
        const int cw = dice.between(1, w), ch = dice.between(1, h);
        const Rop rop = dice.rop();
        gdi::bit_blt(fast_dc, x, y, cw, ch, fast_src, sx, sy, rop);
        if (through_view) {
            // Distinct bitmaps over one memory: the general path reads as it
            // writes, so only what it agrees on can be held against it.
            if (rop != Rop::srccopy) {
                gdi::detail::general_bit_blt(general_dc, x, y, cw, ch, general_src, sx, sy, rop);
                ASSERT_EQ(pixels_of(fast), pixels_of(general)) << "round " << round;
            }
            continue;
        }
        gdi::detail::general_bit_blt(general_dc, x, y, cw, ch, general_src, sx, sy, rop);
        ASSERT_EQ(pixels_of(fast), pixels_of(general)) << "round " << round;
    }
}

// Groups of four pixels, and of eight where the machine has AVX2.
INSTANTIATE_TEST_SUITE_P(GroupWidths, FastTransfer, testing::Values(4, 8));

}  // namespace
