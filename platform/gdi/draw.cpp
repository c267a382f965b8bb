#include <algorithm>
#include <cstdint>

#include "platform/gdi/drawing.h"
#include "platform/gdi/fill.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/recorder.h"

namespace gdi {

void set_pixel(Context& dc, int x, int y, ColorRef color) {
    if (recorded_pixel(dc, x, y, color)) {
        return;
    }
    Bitmap* b = dc.bitmap();
    if (b == nullptr || x < 0 || y < 0 || x >= b->width() || y >= b->height()) {
        return;
    }
    b->set_pixel(x, y, to_pixel(color));
    b->note_damage({x, y, x + 1, y + 1});
}

void rectangle(Context& dc, int left, int top, int right, int bottom) {
    if (recorded_rectangle(dc, left, top, right, bottom)) {
        return;
    }
    Bitmap* b = dc.bitmap();
    if (b == nullptr) {
        return;
    }
    detail::draw_rectangle(*b, whole(*b), left, top, right, bottom, to_pixel(dc.pen_color()),
                           to_pixel(dc.brush_color()));
}

namespace {

// Row by row, each pixel written once: the outline's top row, the rows
// between with the brush and the outline's two sides, the outline's bottom
// row. A shot is such a box, drawn again wherever it flies.
void color_rectangle(Bitmap& b, const Rect& box, int left, int top, int right, int bottom,
                     Pixel pen, Pixel brush) {
    const int width = box.right - box.left;
    int y = box.top;
    int end = box.bottom;
    if (y == top) {
        fill_pixels(b.row(y++) + box.left, width, pen);
    }
    const bool bottom_row = end == bottom && end > y;
    if (bottom_row) {
        --end;
    }
    const int inside_left = std::max(box.left, left + 1);
    const int inside_right = std::min(box.right, right - 1);
    const bool left_side = box.left == left;
    const bool right_side = box.right == right;
    for (; y < end; ++y) {
        Pixel* row = b.row(y);
        if (inside_left < inside_right) {
            fill_pixels(row + inside_left, inside_right - inside_left, brush);
        }
        if (left_side) {
            row[left] = pen;
        }
        if (right_side) {
            row[right - 1] = pen;
        }
    }
    if (bottom_row) {
        fill_pixels(b.row(end) + box.left, width, pen);
    }
}

}  // namespace

// A 1-pixel pen: the outline is the outermost ring of the box, so a box one
// or two pixels wide or high is outline only.
void detail::draw_rectangle(Bitmap& b, const Rect& area, int left, int top, int right, int bottom,
                            Pixel pen, Pixel brush) {
    if (right <= left || bottom <= top) {
        return;
    }
    const std::int64_t l = left, t = top, r = right, bt = bottom;
    const Rect box = clip_to(area, l, t, r, bt);
    b.note_damage(box);
    if (box.empty()) {
        return;
    }
    if (b.format() == Format::color) {
        color_rectangle(b, box, left, top, right, bottom, pen, brush);
        return;
    }
    fill_box(b, clip_to(area, l + 1, t + 1, r - 1, bt - 1), brush);
    fill_box(b, clip_to(area, l, t, r, t + 1), pen);
    fill_box(b, clip_to(area, l, bt - 1, r, bt), pen);
    fill_box(b, clip_to(area, l, t, l + 1, bt), pen);
    fill_box(b, clip_to(area, r - 1, t, r, bt), pen);
}

}  // namespace gdi
