/*
 * Measures, places and paints a question's dialog box. layout_dialog() measures the texts in the
 * fonts of the window's scale and derives every rectangle from those sizes; draw_dialog() paints
 * from that layout without placing anything anew, and button_at() tests points against the same
 * rectangles, so what is clicked matches what is seen. Both layout and drawing take their fonts
 * from one DialogFonts, which holds a single scale at a time.
 */
#include "platform/dialog/dialog.h"

#include <algorithm>

namespace dialog {

namespace {

// Sizes at scale 1, in pixels.
constexpr int padding = 12;
constexpr int text_cell = 16;
constexpr int caption_height = 26;
constexpr int icon_side = 32;
constexpr int button_width = 80;
constexpr int button_height = 26;
constexpr int button_gap = 10;
constexpr int nesting_offset = 28;

constexpr gdi::ColorRef rgb(int r, int g, int b) {
    // Red sits in the lowest byte and blue in the third: rgb(0, 84, 153) is 0x995400.
    return gdi::ColorRef(r | g << 8 | b << 16);
}

constexpr gdi::ColorRef border_color = rgb(64, 64, 64);
constexpr gdi::ColorRef body_color = rgb(240, 240, 240);
constexpr gdi::ColorRef caption_color = rgb(0, 84, 153);
constexpr gdi::ColorRef caption_text_color = rgb(255, 255, 255);
constexpr gdi::ColorRef text_color = rgb(0, 0, 0);
constexpr gdi::ColorRef sign_color = rgb(255, 200, 0);
constexpr gdi::ColorRef sign_mark_color = rgb(0, 0, 0);
constexpr gdi::ColorRef button_color = rgb(225, 225, 225);
constexpr gdi::ColorRef button_border_color = rgb(173, 173, 173);
constexpr gdi::ColorRef focus_color = rgb(0, 120, 215);

// Text lines, split at line breaks, without allocating.
template <typename Each>
void each_line(std::string_view text, Each each) {
    // Empty text still gives one empty line, and "a\n" gives "a" and an empty line, so a measured
    // text has at least one line.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

struct Extent {
    int width = 0;
    int lines = 0;
    int cell = 0;  // the height of one line
};

// The width is that of the widest line and the cell that of the tallest, so one step fits between
// all lines.
Extent measure(const gdi::Font& font, std::string_view text) {
    gdi::Context dc;
    dc.select(&font);
    Extent extent;
    each_line(text, [&](std::string_view line) {
        const gdi::TextSize size = gdi::text_extent(dc, line);
        extent.width = std::max(extent.width, size.cx);
        extent.cell = std::max(extent.cell, size.cy);
        ++extent.lines;
    });
    return extent;
}

// Pen and brush get the same colour so that the rectangle's edge does not stand out from its
// inside. The colours stay set in the context afterwards.
void fill(gdi::Context& dc, const Rect& box, gdi::ColorRef color) {
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    dc.set_pen_color(color);
    dc.set_brush_color(color);
    gdi::rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// The four bars lie inside the box, so a thicker outline does not make it larger; they overlap at
// the corners, which are simply painted twice.
void outline(gdi::Context& dc, const Rect& box, int thickness, gdi::ColorRef color) {
    fill(dc, {box.left, box.top, box.right, box.top + thickness}, color);
    fill(dc, {box.left, box.bottom - thickness, box.right, box.bottom}, color);
    fill(dc, {box.left, box.top, box.left + thickness, box.bottom}, color);
    fill(dc, {box.right - thickness, box.top, box.right, box.bottom}, color);
}

// A triangle standing on its base, apex at the top centre, `inset` pixels
// inside the box's triangle all round.
void triangle(gdi::Context& dc, const Rect& box, int inset, gdi::ColorRef color) {
    const int height = box.height();
    const int half = box.width() / 2;
    const int centre = box.left + half;
    // Each row is a bar around the centre. In a box 32 wide and 28 high with inset 0, row 1
    // reaches 2 * 16 / 28 = 1 pixel to each side and row 27 the full 16. With inset 1, rows 2 to
    // 26 remain and each reach is 1 less, so row 26 reaches 15 - 1 = 14.
    for (int y = 2 * inset; y < height - inset; ++y) {
        const int reach = (y + 1) * half / height - inset * 3 / 2;
        if (reach > 0) {
            fill(dc, {centre - reach, box.top + y, centre + reach, box.top + y + 1}, color);
        }
    }
}

// The order matters: the smaller triangle covers all but a rim of the dark one, and the bar and
// dot of the exclamation mark go on top. At scale 1 the sign is 28 rows high, the bar takes rows 9
// to 18 and the dot rows 21 to 24.
void warning_sign(gdi::Context& dc, const Rect& icon, int s) {
    const Rect sign{icon.left, icon.top + 2 * s, icon.right, icon.bottom - 2 * s};
    triangle(dc, sign, 0, sign_mark_color);
    triangle(dc, sign, s, sign_color);
    const int centre = (icon.left + icon.right) / 2;
    fill(dc, {centre - 2 * s, sign.top + 9 * s, centre + 2 * s, sign.top + 19 * s},
         sign_mark_color);
    fill(dc, {centre - 2 * s, sign.top + 21 * s, centre + 2 * s, sign.top + 25 * s},
         sign_mark_color);
}

void text_lines(gdi::Context& dc, int x, int y, int cell, std::string_view text) {
    each_line(text, [&](std::string_view line) {
        gdi::text_out(dc, x, y, line);
        y += cell;
    });
}

void centred_text(gdi::Context& dc, const Rect& box, std::string_view text) {
    const gdi::TextSize size = gdi::text_extent(dc, text);
    gdi::text_out(dc, box.left + (box.width() - size.cx) / 2,
                  box.top + (box.height() - size.cy) / 2, text);
}

// The label is measured and drawn in whatever font the context has selected, so the caller selects
// the text font first.
void button(gdi::Context& dc, const Rect& box, std::string_view label, bool focused, int s) {
    fill(dc, box, button_color);
    if (focused) {
        outline(dc, box, 2 * s, focus_color);
    } else {
        outline(dc, box, s, button_border_color);
    }
    dc.set_bk_color(button_color);
    dc.set_text_color(text_color);
    centred_text(dc, box, label);
}

}  // namespace

// scale_ starts at 0, which no dialog scale equals, so the first call makes both fonts. A change
// of scale replaces both, and references handed out for the old scale must no longer be used.
void DialogFonts::make(int scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    text_ = gdi::create_font({.height = text_cell * scale, .weight = 400, .face = "DejaVu Sans"});
    caption_ =
        gdi::create_font({.height = text_cell * scale, .weight = 700, .face = "DejaVu Sans"});
}

const gdi::Font& DialogFonts::text(int scale) {
    make(scale);
    return *text_;
}

const gdi::Font& DialogFonts::caption(int scale) {
    make(scale);
    return *caption_;
}

int dialog_scale(int width, int height) {
    // The tighter direction decides: 2560 x 1440 gives 2, but 2560 x 1080 gives min(2, 1) = 1. A
    // window of 800 x 600 divides to 0 and is raised to 1.
    return std::max(1, std::min(width / 1280, height / 720));
}

DialogLayout layout_dialog(const loop::Question& question, DialogFonts& fonts, int width,
                           int height, int depth) {
    const int s = dialog_scale(width, height);
    using Button = loop::Question::Button;
    const Extent text = measure(fonts.text(s), question.shown_text());
    const Extent caption = measure(fonts.caption(s), question.shown_caption());
    // Both buttons take the width of the wider label, so they stay equal in every language.
    const int label = std::max(measure(fonts.text(s), question.label(Button::yes).text).width,
                               measure(fonts.text(s), question.label(Button::no).text).width);

    const int p = padding * s;
    const int bw = std::max(button_width * s, label + 2 * p);
    const int bh = button_height * s;
    const int content = std::max(icon_side * s, text.lines * text.cell);
    // The widest of three rows decides: sign and text, the two buttons, or the caption. At scale
    // 1, a text 300 wide needs 12 + 32 + 12 + 300 + 12 = 368, more than the 194 of two buttons of
    // the least width.
    const int w = std::max({p + icon_side * s + p + text.width + p, p + 2 * bw + button_gap * s + p,
                            caption.width + 2 * p});
    const int h = caption_height * s + p + content + p + bh + p;

    // Centred on the client area, and never so far up or left that the
    // caption and the sign leave it.
    const int x = std::max(0, (width - w) / 2 + depth * nesting_offset * s);
    // A box 368 x 120 on 800 x 600 at scale 1 stands at (216, 240) at depth 0 and at (244, 268) at
    // depth 1.
    const int y = std::max(0, (height - h) / 2 + depth * nesting_offset * s);

    DialogLayout l;
    l.scale = s;
    l.frame = {x, y, x + w, y + h};
    // The caption starts inside the border, but its height is counted from the frame's top, so at
    // scale 1 it is 25 pixels high.
    l.caption = {x + s, y + s, x + w - s, y + caption_height * s};
    const int top = l.caption.bottom + p;
    l.icon = {x + p, top, x + p + icon_side * s, top + icon_side * s};
    l.text_x = l.icon.right + p;
    // A short text is centred beside the sign; one taller than the sign starts level with its top.
    l.text_y = top + (content - text.lines * text.cell) / 2;
    l.line_height = text.cell;
    const int buttons_top = top + content + p;
    // Buttons are placed from the right edge inwards, so the left one depends on the right one's
    // rectangle.
    l.no = {x + w - p - bw, buttons_top, x + w - p, buttons_top + bh};
    l.yes = {l.no.left - button_gap * s - bw, buttons_top, l.no.left - button_gap * s,
             buttons_top + bh};
    return l;
}

void draw_dialog(gdi::Context& dc, const loop::Question& question, const DialogLayout& l,
                 DialogFonts& fonts) {
    // Uses the layout's scale, so the fonts are the ones the texts were measured in.
    const int s = l.scale;
    fill(dc, l.frame, body_color);
    outline(dc, l.frame, s, border_color);
    fill(dc, l.caption, caption_color);

    // The font must be selected before the extent is taken, since the caption's height centres it.
    dc.select(&fonts.caption(s));
    dc.set_text_color(caption_text_color);
    dc.set_bk_color(caption_color);
    const int caption_cell = gdi::text_extent(dc, question.shown_caption()).cy;
    const int caption_y = l.caption.top + (l.caption.height() - caption_cell) / 2;
    gdi::text_out(dc, l.frame.left + padding * s, caption_y, question.shown_caption());

    warning_sign(dc, l.icon, s);

    dc.select(&fonts.text(s));
    dc.set_text_color(text_color);
    dc.set_bk_color(body_color);
    text_lines(dc, l.text_x, l.text_y, l.line_height, question.shown_text());

    using Button = loop::Question::Button;
    const bool yes_focused = question.focus() == Button::yes;
    button(dc, l.yes, question.label(Button::yes).text, yes_focused, s);
    button(dc, l.no, question.label(Button::no).text, !yes_focused, s);
}

// The gap between the buttons, and the rest of the box, belongs to neither.
std::optional<loop::Question::Button> button_at(const DialogLayout& layout, int x, int y) {
    if (layout.yes.contains(x, y)) {
        return loop::Question::Button::yes;
    }
    if (layout.no.contains(x, y)) {
        return loop::Question::Button::no;
    }
    return std::nullopt;
}

}  // namespace dialog
