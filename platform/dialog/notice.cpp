/*
 * Shows short text on a dark box over a picture. The box is drawn once, fully opaque, into a
 * bitmap kept between calls, and each draw blends that bitmap over the canvas. draw asks box for
 * the place, and box picks the scale and has render bring the bitmap up to date, so rectangle and
 * pixels agree. New text only marks the bitmap stale.
 */
#include "platform/dialog/notice.h"

#include <algorithm>

namespace dialog {

namespace {

constexpr int padding = 8;  // at scale 1
constexpr int margin = 12;
constexpr gdi::Pixel box_pixel = 0x202020;
constexpr gdi::Pixel text_pixel = 0xF0F0F0;
// How much of the box shows at full opacity, out of 256: the picture stays
// visible through it.
constexpr int box_share = 200;

int channel(gdi::Pixel p, int shift) {
    return int(p >> shift) & 0xFF;
}

// `over` on `under` by `share` out of 256.
gdi::Pixel blend(gdi::Pixel under, gdi::Pixel over, int share) {
    gdi::Pixel out = 0;
    for (const int shift : {0, 8, 16}) {
        const int u = channel(under, shift);
        const int o = channel(over, shift);
        // A share of 256 gives exactly `over`, and 0 leaves `under`. Going darker works too, as
        // the difference is signed: 32 on 200 at 200 gives 200 - 131 = 69.
        out |= gdi::Pixel(u + (o - u) * share / 256) << shift;
    }
    return out;
}

// Without a further break the line ends at text.size(), and the next start, one past it, ends the
// loop. A closing break yields an empty last line, and empty text yields one empty line.
template <typename Each>
void each_line(std::string_view text, Each each) {
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

void Notice::set(std::string_view text) {
    if (text != text_) {
        text_ = std::string(text);
        // No scale in use is 0, so the next render cannot take the old bitmap for current.
        scale_ = 0;
    }
}

void Notice::render(int scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    gdi::Context dc;
    dc.select(&fonts_.caption(scale));
    int width = 0;
    int cell = 0;
    int lines = 0;
    each_line(text_, [&](std::string_view line) {
        const gdi::TextSize size = gdi::text_extent(dc, line);
        width = std::max(width, size.cx);
        cell = std::max(cell, size.cy);
        ++lines;
    });
    const int p = padding * scale;
    // The bitmap's size depends on every line, hence one pass to measure and another to draw. The
    // font stays selected in `dc` for both.
    drawn_ = gdi::Bitmap::color(width + 2 * p, lines * cell + 2 * p);
    dc.select(&drawn_);
    dc.set_pen_color(gdi::to_colorref(box_pixel));
    dc.set_brush_color(gdi::to_colorref(box_pixel));
    gdi::rectangle(dc, 0, 0, drawn_.width(), drawn_.height());
    dc.set_bk_color(gdi::to_colorref(box_pixel));
    dc.set_text_color(gdi::to_colorref(text_pixel));
    int y = p;
    each_line(text_, [&](std::string_view line) {
        gdi::text_out(dc, p, y, line);
        y += cell;
    });
}

Rect Notice::box(int width, int height) {
    if (text_.empty()) {
        return {};
    }
    // In the middle it stands alone, and shows from across the room.
    const int scale = dialog_scale(width, height) * (place_ == Place::middle ? 2 : 1);
    render(scale);
    const int w = drawn_.width();
    const int h = drawn_.height();
    const int m = margin * scale;
    const int x = place_ == Place::middle ? (width - w) / 2 : m;
    // The middle box is centred on a quarter of the height: 40 high in 600, it starts at 150 - 20
    // = 130.
    const int y = place_ == Place::middle ? height / 4 - h / 2 : height - m - h;
    const Rect placed{std::max(0, x), std::max(0, y), std::max(0, x) + w, std::max(0, y) + h};
    // A box too large for the area keeps its top left corner and loses the rest, so draw can index
    // both bitmaps from this rectangle.
    return {placed.left, placed.top, std::min(placed.right, width),
            std::min(placed.bottom, height)};
}

void Notice::draw(gdi::Bitmap& canvas, int opacity) {
    const Rect at = box(canvas.width(), canvas.height());
    if (at.empty() || opacity <= 0) {
        return;
    }
    opacity = std::min(opacity, opaque);
    const int box_opacity = opacity * box_share / 256;
    for (int y = at.top; y < at.bottom; ++y) {
        gdi::Pixel* row = canvas.row(y);
        const gdi::Pixel* from = drawn_.row(y - at.top);
        for (int x = at.left; x < at.right; ++x) {
            // The top byte is dropped so that the comparison with box_pixel sees the colour alone.
            const gdi::Pixel over = from[x - at.left] & 0xFFFFFF;
            row[x] = blend(row[x], over, over == box_pixel ? box_opacity : opacity);
        }
    }
}

}  // namespace dialog
