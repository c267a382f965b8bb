#include <algorithm>
#include <cstdint>

#include "platform/gdi/drawing.h"
#include "platform/gdi/fill.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/mono.h"
#include "platform/gdi/recorder.h"
#include "platform/gdi/utf8.h"

namespace gdi {

namespace {

// Glyph coverage mixes the text colour into what lies beneath, per
// component, rounded to the nearest level.
constexpr Pixel blend(Pixel under, Pixel ink, unsigned coverage) {
    Pixel out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned u = (under >> shift) & 0xFFu;
        const unsigned i = (ink >> shift) & 0xFFu;
        out |= Pixel((i * coverage + u * (255u - coverage) + 127u) / 255u) << shift;
    }
    return out;
}

// Gives the box it may have changed. Pixels inside `skip` are left alone.
Rect ink_glyph(Bitmap& b, const Rect& area, const Glyph& g, std::int64_t pen_x, std::int64_t cell_y,
               Pixel ink, const Rect& skip = {}) {
    const std::int64_t gx = pen_x + g.left, gy = cell_y + g.top;
    const Rect box = clip_to(area, gx, gy, gx + g.width, gy + g.height);
    for (int y = box.top; y < box.bottom; ++y) {
        const std::uint8_t* cov = g.coverage.data() + std::size_t(y - gy) * std::size_t(g.width);
        for (int x = box.left; x < box.right; ++x) {
            const unsigned c = cov[x - gx];
            if (c == 0 || skip.contains(x, y)) {
                continue;
            }
            if (b.format() == Format::mono) {
                b.set_pixel(x, y, blend(b.pixel(x, y), ink, c));
            } else {
                Pixel& p = b.row(y)[x];
                p = blend(p, ink, c);
            }
        }
    }
    return box;
}

// The string in its cell as text_out draws it over an opaque box: the box's
// colour, then each glyph mixed over it in turn.
const DrawnText& drawn_text(Font::Face& face, std::string_view text, Pixel ink, Pixel paper,
                            TextSize size) {
    DrawnText* least = &face.drawn.front();
    for (DrawnText& d : face.drawn) {
        if (d.width == size.cx && d.height == size.cy && d.ink == ink && d.paper == paper &&
            d.text == text) {
            d.last_use = ++face.uses;
            return d;
        }
        if (d.last_use < least->last_use) {
            least = &d;
        }
    }
    DrawnText& d = *least;
    d.text.assign(text);
    d.ink = ink;
    d.paper = paper;
    d.width = size.cx;
    d.height = size.cy;
    d.pixels.assign(std::size_t(size.cx) * std::size_t(size.cy), paper);
    d.last_use = ++face.uses;
    Bitmap cell = Bitmap::view(d.pixels.data(), size.cx, size.cy, size.cx * int(sizeof(Pixel)));
    std::int64_t pen = 0;
    Utf8Reader reader(text);
    for (char32_t c = 0; reader.next(c);) {
        const Glyph& g = face.glyph(c);
        ink_glyph(cell, whole(cell), g, pen, 0, ink);
        pen += g.advance;
    }
    return d;
}

// Inside the cell a string always looks the same, so a colour bitmap gets a
// copy of it drawn once; only glyphs reaching out of the cell mix with what
// lies beneath.
Rect copy_cell(Bitmap& b, const Rect& area, Font::Face& face, int x, int y, std::string_view text,
               Pixel ink, Pixel paper, TextSize size) {
    const DrawnText& drawn = drawn_text(face, text, ink, paper, size);
    const Rect box = clip_to(area, x, y, std::int64_t(x) + size.cx, std::int64_t(y) + size.cy);
    for (int row = box.top; row < box.bottom; ++row) {
        const Pixel* from = drawn.pixels.data() + std::size_t(row - y) * std::size_t(size.cx);
        std::copy(from + (box.left - x), from + (box.right - x), b.row(row) + box.left);
    }
    return box;
}

TextSize extent(Font::Face& face, std::string_view text) {
    TextSize size{0, face.cell};
    Utf8Reader reader(text);
    for (char32_t c = 0; reader.next(c);) {
        size.cx += face.glyph(c).advance;
    }
    return size;
}

}  // namespace

// No kerning: glyphs stand at the sum of their advances, as the plain text
// operations of the classic interface place them, and drawing uses the same
// layout, so a measured string is exactly as wide as it draws.
TextSize text_extent(const Context& dc, std::string_view text) {
    return extent(dc.font().face(), text);
}

void text_out(Context& dc, int x, int y, std::string_view text) {
    if (recorded_text(dc, x, y, text)) {
        return;
    }
    Bitmap* b = dc.bitmap();
    if (b == nullptr || b->empty()) {
        return;
    }
    detail::draw_text(*b, whole(*b), dc.font(), x, y, text, to_pixel(dc.text_color()),
                      to_pixel(dc.bk_color()));
}

// Glyphs may reach out of the cell, so the changed box is the cell's and
// theirs together.
void detail::draw_text(Bitmap& b, const Rect& area, const Font& font, int x, int y,
                       std::string_view text, Pixel ink, Pixel paper) {
    Font::Face& face = font.face();
    const TextSize size = extent(face, text);
    const bool copied = b.format() == Format::color && size.cx > 0 && size.cy > 0;
    Rect changed;
    Rect done;  // where the glyphs are already drawn
    if (copied) {
        changed = copy_cell(b, area, face, x, y, text, ink, paper, size);
        done = {x, y, int(std::min<std::int64_t>(std::int64_t(x) + size.cx, INT32_MAX)),
                int(std::min<std::int64_t>(std::int64_t(y) + size.cy, INT32_MAX))};
    } else {
        changed = clip_to(area, x, y, std::int64_t(x) + size.cx, std::int64_t(y) + size.cy);
        fill_box(b, changed, paper);
    }
    std::int64_t pen = x;
    Utf8Reader reader(text);
    for (char32_t c = 0; reader.next(c);) {
        const Glyph& g = face.glyph(c);
        const bool inside = pen + g.left >= done.left && pen + g.left + g.width <= done.right &&
                            std::int64_t(y) + g.top >= done.top &&
                            std::int64_t(y) + g.top + g.height <= done.bottom;
        if (!inside && pen + g.left < area.right && pen + g.left + g.width > area.left) {
            changed = platform::bounding_box(changed, ink_glyph(b, area, g, pen, y, ink, done));
        }
        pen += g.advance;
    }
    b.note_damage(changed);
}

Rect detail::text_reach(const Rect& area, const Font& font, int x, int y, std::string_view text) {
    Font::Face& face = font.face();
    const std::int64_t top = y;
    Rect reach = clip_to(area, x, top, std::int64_t(x) + extent(face, text).cx, top + face.cell);
    std::int64_t pen = x;
    Utf8Reader reader(text);
    for (char32_t c = 0; reader.next(c);) {
        const Glyph& g = face.glyph(c);
        const std::int64_t gx = pen + g.left, gy = top + g.top;
        reach = platform::bounding_box(reach, clip_to(area, gx, gy, gx + g.width, gy + g.height));
        pen += g.advance;
    }
    return reach;
}

}  // namespace gdi
