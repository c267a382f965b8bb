// The kept frame against drawing each pass from black: random passes of every
// operation, each made from the one before by moving, adding, dropping,
// recolouring and reordering a few operations and by changing the pixels of
// a source, on frames of odd sizes, pixel for pixel. A window that receives
// only the boxes that draw() gives must hold the same frame, and so must a
// picture that the frame is kept in, and a screen that receives only what
// the picture notes as damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/kept_frame.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Pixel;
using gdi::Rect;
using gdi::Rop;

std::vector<Pixel> pixels_of(const Bitmap& b) {
    std::vector<Pixel> all;
    for (int y = 0; y < b.height(); ++y) {
        all.insert(all.end(), b.row(y), b.row(y) + b.width());
    }
    return all;
}

// One drawing operation as the test states it, to be moved and recorded again.
struct Drawing {
    enum class Kind { blit, pixel, rectangle, text, from_itself } kind = Kind::pixel;
    int x = 0, y = 0, w = 0, h = 0, sx = 0, sy = 0;
    std::size_t sprite = 0;
    Rop rop = Rop::srccopy;
    gdi::ColorRef text = 0, bk = 0, pen = 0, brush = 0, source_bk = 0;
    std::string words;
};

class Passes {
  public:
    explicit Passes(std::uint32_t seed) : gen_(seed) {
        for (int i = 0; i < 6; ++i) {
            const int w = between(1, 40);
            const int h = between(1, 30);
            sprites_.push_back(i % 2 ? Bitmap::mono(w, h) : Bitmap::color(w, h));
            repaint(sprites_.back());
        }
    }

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }

    Drawing any(int width, int height) {
        Drawing d;
        d.kind = Drawing::Kind(between(0, 3));
        d.x = between(-40, width + 10);
        d.y = between(-30, height + 10);
        d.w = between(-2, 45);
        d.h = between(-2, 35);
        d.sx = between(-5, 10);
        d.sy = between(-5, 10);
        d.sprite = std::size_t(between(0, int(sprites_.size()) - 1));
        d.rop = Rop(between(0, 3));
        d.text = colour();
        d.bk = colour();
        d.pen = colour();
        d.brush = colour();
        d.source_bk = colour();
        d.words = between(0, 1) ? "jy" : score();
        if (d.kind == Drawing::Kind::rectangle) {
            d.w += d.x;
            d.h += d.y;
        }
        return d;
    }

    // A few changes of the kinds a pass makes of the one before.
    void change(std::vector<Drawing>& pass, int width, int height) {
        for (int n = between(0, 4); n > 0; --n) {
            const std::size_t i = pass.empty() ? 0 : std::size_t(between(0, int(pass.size()) - 1));
            switch (pass.empty() ? 0 : between(0, 6)) {
                case 0:
                    pass.insert(pass.begin() + std::ptrdiff_t(i), any(width, height));
                    break;
                case 1:
                    pass.erase(pass.begin() + std::ptrdiff_t(i));
                    break;
                case 2:
                    pass[i].x += between(-8, 8);
                    pass[i].y += between(-3, 3);
                    break;
                case 3: {
                    gdi::ColorRef* colours[] = {&pass[i].text, &pass[i].bk, &pass[i].pen,
                                                &pass[i].brush, &pass[i].source_bk};
                    *colours[between(0, 4)] = colour();
                    pass[i].words = score();
                    break;
                }
                case 4:
                    std::swap(pass[i], pass[std::size_t(between(0, int(pass.size()) - 1))]);
                    break;
                case 5:
                    repaint(sprites_[pass[i].sprite]);
                    break;
                default:
                    pass[i].rop = Rop(between(0, 3));
                    break;
            }
        }
    }

    void record(const std::vector<Drawing>& pass, gdi::Recording& into) {
        Context dc;
        Context src;
        dc.record_into(&into);
        for (const Drawing& d : pass) {
            dc.set_text_color(d.text);
            dc.set_bk_color(d.bk);
            dc.set_pen_color(d.pen);
            dc.set_brush_color(d.brush);
            src.select(&sprites_[d.sprite]);
            src.set_bk_color(d.source_bk);
            switch (d.kind) {
                case Drawing::Kind::blit:
                    gdi::bit_blt(dc, d.x, d.y, d.w, d.h, src, d.sx, d.sy, d.rop);
                    break;
                case Drawing::Kind::pixel:
                    gdi::set_pixel(dc, d.x, d.y, d.text);
                    break;
                case Drawing::Kind::rectangle:
                    gdi::rectangle(dc, d.x, d.y, d.w, d.h);
                    break;
                case Drawing::Kind::text:
                    gdi::text_out(dc, d.x, d.y, d.words);
                    break;
                case Drawing::Kind::from_itself:
                    gdi::bit_blt(dc, d.x, d.y, d.w, d.h, dc, d.sx, d.sy, d.rop);
                    break;
            }
        }
    }

  private:
    // Texts of one length, told apart by their letters only.
    std::string score() { return "Pontok: " + std::to_string(between(100, 999)); }

    // Colours that 1-bit sources turn into, and any other.
    gdi::ColorRef colour() {
        return between(0, 2) ? gdi::ColorRef(gen_() & 0xFFFFFF) : (between(0, 1) ? 0xFFFFFF : 0);
    }

    void repaint(Bitmap& b) {
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                b.set_pixel(x, y, between(0, 1) ? Pixel(gen_() & 0xFFFFFF) : 0xFFFFFFu);
            }
        }
    }

    std::mt19937 gen_;
    std::vector<Bitmap> sprites_;
};

// The recording drawn as a pass draws it: from black.
Bitmap from_black(const gdi::Recording& r) {
    Bitmap b = Bitmap::color(r.width(), r.height());
    gdi::play(r, b);
    return b;
}

void copy_boxes(std::span<const Rect> boxes, Bitmap& frame, Bitmap& window) {
    Context from;
    Context to;
    from.select(&frame);
    to.select(&window);
    for (const Rect& b : boxes) {
        gdi::bit_blt(to, b.left, b.top, b.width(), b.height(), from, b.left, b.top,
                     gdi::Rop::srccopy);
    }
}

TEST(KeptFrame, EveryPassIsTheFrameFromBlack) {
    struct Size {
        int width, height;
    };
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Passes passes(seed);
        gdi::KeptFrame kept;
        Bitmap window;
        // Kept in place in a window's picture, which now and then another
        // picture takes over from for a pass; what they note as damage is
        // all that a screen showing them receives.
        gdi::KeptFrame in_place;
        Bitmap picture;
        Bitmap other;
        Bitmap screen;
        std::vector<Drawing> pass;
        for (const Size size : {Size{150, 100}, Size{97, 61}, Size{33, 200}, Size{150, 100}}) {
            window = Bitmap::color(size.width, size.height);
            picture = Bitmap::color(size.width, size.height);
            other = Bitmap::color(size.width, size.height);
            screen = Bitmap::color(size.width, size.height);
            picture.track_damage(16);
            other.track_damage(16);
            for (int n = 0; n < 40; ++n) {
                pass.push_back(passes.any(size.width, size.height));
            }
            for (int i = 0; i < 150; ++i) {
                SCOPED_TRACE("pass " + std::to_string(i) + " at " + std::to_string(size.width));
                passes.change(pass, size.width, size.height);
                if (i % 50 == 49) {
                    pass[0].kind = Drawing::Kind::from_itself;
                }
                kept.next().start(size.width, size.height);
                passes.record(pass, kept.next());
                const Bitmap expected = from_black(kept.next());
                const std::span<const Rect> changed = kept.draw();
                ASSERT_EQ(pixels_of(kept.frame()), pixels_of(expected));
                copy_boxes(changed, kept.frame(), window);
                ASSERT_EQ(pixels_of(window), pixels_of(expected));
                in_place.next().start(size.width, size.height);
                passes.record(pass, in_place.next());
                Bitmap& target = i % 30 == 29 ? other : picture;
                in_place.draw(target);
                ASSERT_EQ(pixels_of(target), pixels_of(expected));
                copy_boxes(target.damage().boxes(), target, screen);
                target.damage().clear();
                ASSERT_EQ(pixels_of(screen), pixels_of(expected));
                if (i % 50 == 49) {
                    pass[0].kind = Drawing::Kind::pixel;
                }
            }
        }
    }
}

std::int64_t area_of(const std::vector<Rect>& boxes) {
    std::int64_t sum = 0;
    for (const Rect& b : boxes) {
        sum += platform::area(b);
    }
    return sum;
}

bool covers(const std::vector<Rect>& boxes, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const Rect& b) { return b.contains(x, y); })) {
                return false;
            }
        }
    }
    return true;
}

// What draw() gives follows what changed: nothing for a pass like the one
// before, a little around a pixel that moved, the row of sprites whose
// source was drawn into, all of it when told to forget.
TEST(KeptFrame, ChangesOnlyWhereTheOperationsDiffer) {
    Bitmap sprite = Bitmap::color(15, 15);
    Context src;
    src.select(&sprite);
    gdi::KeptFrame kept;
    auto pass = [&](int star_x) {
        kept.next().start(200, 100);
        Context dc;
        dc.record_into(&kept.next());
        for (int x = 0; x < 200; x += 16) {
            gdi::bit_blt(dc, x, 40, 15, 15, src, 0, 0, Rop::srcpaint);
        }
        gdi::set_pixel(dc, star_x, 5, 0xFFFFFF);
        const std::span<const Rect> boxes = kept.draw();
        return std::vector<Rect>(boxes.begin(), boxes.end());
    };
    const std::vector<Rect> all{{0, 0, 200, 100}};
    EXPECT_EQ(pass(70), all);
    EXPECT_EQ(pass(70), std::vector<Rect>{});
    const std::vector<Rect> moved = pass(71);
    EXPECT_TRUE(covers(moved, {70, 5, 72, 6}));
    EXPECT_LE(area_of(moved), 32 * 32);
    sprite.set_pixel(3, 3, 0x123456);
    const std::vector<Rect> redrawn = pass(71);
    EXPECT_TRUE(covers(redrawn, {0, 40, 200, 55}));
    EXPECT_FALSE(covers(redrawn, {71, 5, 72, 6}));
    kept.forget();
    EXPECT_EQ(pass(71), all);
}

}  // namespace
