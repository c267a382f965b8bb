#include <cstdint>

#include "platform/gdi/area.h"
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

// A 1-pixel pen: the outline is the outermost ring of the box, so a box one
// or two pixels wide or high is outline only.
void rectangle(Context& dc, int left, int top, int right, int bottom) {
    if (recorded_rectangle(dc, left, top, right, bottom)) {
        return;
    }
    Bitmap* b = dc.bitmap();
    if (b == nullptr || right <= left || bottom <= top) {
        return;
    }
    const std::int64_t l = left, t = top, r = right, bt = bottom;
    const Pixel pen = to_pixel(dc.pen_color());
    b->note_damage(clip_to(*b, l, t, r, bt));
    fill_box(*b, clip_to(*b, l + 1, t + 1, r - 1, bt - 1), to_pixel(dc.brush_color()));
    fill_box(*b, clip_to(*b, l, t, r, t + 1), pen);
    fill_box(*b, clip_to(*b, l, bt - 1, r, bt), pen);
    fill_box(*b, clip_to(*b, l, t, l + 1, bt), pen);
    fill_box(*b, clip_to(*b, r - 1, t, r, bt), pen);
}

}  // namespace gdi
