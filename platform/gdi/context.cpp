/*
 * Replaces one setting of a drawing context at a time and returns the previous one, so that a
 * caller can restore it; selected bitmaps and fonts are never freed here.
 */
#include <utility>

#include "platform/gdi/gdi.h"

namespace gdi {

Bitmap* Context::select(Bitmap* bitmap) {
    return std::exchange(bitmap_, bitmap);
}

const Font* Context::select(const Font* font) {
    return std::exchange(font_, font);
}

ColorRef Context::set_text_color(ColorRef c) {
    return std::exchange(text_color_, c);
}

ColorRef Context::set_bk_color(ColorRef c) {
    return std::exchange(bk_color_, c);
}

ColorRef Context::set_pen_color(ColorRef c) {
    return std::exchange(pen_color_, c);
}

ColorRef Context::set_brush_color(ColorRef c) {
    return std::exchange(brush_color_, c);
}

}  // namespace gdi
