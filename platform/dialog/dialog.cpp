/*
 * Lays out and paints a yes/no question box with a warning sign, and tells which button a point
 * hits. `layout_dialog` measures the question's texts and turns them into lines, cut labels and
 * pixel boxes; `draw_dialog` and `button_at` both work from that one result, so the painted
 * buttons and the ones that react share their edges. A layout holds for one window size, depth and
 * set of texts, and has to be made again when one of these changes. The helpers measure and draw
 * with the font selected in their context, so selecting it comes first.
 */
#include "platform/dialog/dialog.h"

#include <algorithm>

#include "platform/gdi/utf8.h"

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

// Red goes into the lowest byte and blue into the third: rgb(0, 84, 153) is 0x995400.
constexpr gdi::ColorRef rgb(int r, int g, int b) {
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
    // The piece after the last break is handed over too, even when empty: "a\n" gives "a" and "",
    // and an empty text gives one empty line.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        each(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

constexpr std::string_view ellipsis = "\u2026";

int width_of(gdi::Context& dc, std::string_view text) {
    return gdi::text_extent(dc, text).cx;
}

// Where each code point of `text` begins, and its end.
std::vector<std::size_t> code_points(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes have the top bits 10; any other byte begins a code point.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    // With the end appended, element k is the byte length of the first k code points, which
    // `fitting_prefix` relies on.
    starts.push_back(text.size());
    return starts;
}

// The longest start of `text` that fits `width` with `tail` after it (at
// least one code point, so that every line moves on).
std::size_t fitting_prefix(gdi::Context& dc, std::string_view text, int width,
                           std::string_view tail) {
    const std::vector<std::size_t> starts = code_points(text);
    std::size_t low = 1;
    std::size_t high = starts.size() - 1;
    // Binary search over the number of code points, taking a longer start to be no narrower. `mid`
    // rounds up because `low` moves to `mid` itself: with low 1 and high 2, rounding down would
    // try 1 forever.
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (width_of(dc, std::string(text.substr(0, starts[mid])) + std::string(tail)) <= width) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // An empty text has the single entry 0 while `low` is 1, so the index is held inside the list.
    return starts[std::min(low, starts.size() - 1)];
}

// `text`, or as much of it as fits `width` with "..." after it.
std::string cut_to(gdi::Context& dc, std::string_view text, int width) {
    if (width_of(dc, text) <= width) {
        return std::string(text);
    }
    return std::string(text.substr(0, fitting_prefix(dc, text, width, ellipsis))) +
           std::string(ellipsis);
}

// Text broken into lines no wider than `width`: at its line breaks, between
// words, and within a word that alone is wider.
std::vector<std::string> wrapped(gdi::Context& dc, std::string_view text, int width) {
    std::vector<std::string> lines;
    each_line(text, [&](std::string_view paragraph) {
        std::string line;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const std::size_t space = paragraph.find(' ', at);
            const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
            std::string_view word = paragraph.substr(at, end - at);
            // Steps over the space; after the last word this lies past the end, which ends the
            // loop.
            at = end + 1;
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (width_of(dc, joined) <= width) {
                line = joined;
                continue;
            }
            // The word does not fit behind what the line holds, so that line is finished and the
            // word starts a new one.
            if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
            }
            // Only a word wider than a whole line is cut. `layout_dialog` passes a width of at
            // least the icon's side, never zero or less.
            while (width_of(dc, word) > width) {
                const std::size_t cut = fitting_prefix(dc, word, width, "");
                lines.emplace_back(word.substr(0, cut));
                word.remove_prefix(cut);
            }
            // The rest of a cut word stays open, so the next word can still join it on the same
            // line.
            line = std::string(word);
        }
        // An empty paragraph adds an empty line here, so blank lines in the question keep their
        // height.
        lines.push_back(std::move(line));
    });
    return lines;
}

int line_cell(gdi::Context& dc) {
    return gdi::text_extent(dc, "Ag").cy;
}

// Pen and brush get the same colour so that the rectangle's edge does not stand out from its
// inside. Both stay changed in the context afterwards.
void fill(gdi::Context& dc, const Rect& box, gdi::ColorRef color) {
    if (box.width() <= 0 || box.height() <= 0) {
        return;
    }
    dc.set_pen_color(color);
    dc.set_brush_color(color);
    gdi::rectangle(dc, box.left, box.top, box.right, box.bottom);
}

// The four strips lie inside the box, over whatever is there, so the box has to be filled before
// it is outlined.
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
    for (int y = 2 * inset; y < height - inset; ++y) {
        // Half the width of row y, less a margin for the slanted sides. In a box 32 wide and 28
        // high with no inset, row 1 reaches 2 * 16 / 28 = 1 pixel each way and row 27 the full 16;
        // with inset 1, row 26 reaches 15 - 1 = 14.
        const int reach = (y + 1) * half / height - inset * 3 / 2;
        if (reach > 0) {
            fill(dc, {centre - reach, box.top + y, centre + reach, box.top + y + 1}, color);
        }
    }
}

void warning_sign(gdi::Context& dc, const Rect& icon, int s) {
    const Rect sign{icon.left, icon.top + 2 * s, icon.right, icon.bottom - 2 * s};
    // The dark triangle goes first; the yellow one, set in by `s`, leaves it showing as a rim.
    triangle(dc, sign, 0, sign_mark_color);
    triangle(dc, sign, s, sign_color);
    const int centre = (icon.left + icon.right) / 2;
    // The exclamation mark: a bar 10 units high, a gap of 2 and a dot of 4, ending 3 units above
    // the base of the 28-unit sign.
    fill(dc, {centre - 2 * s, sign.top + 9 * s, centre + 2 * s, sign.top + 19 * s},
         sign_mark_color);
    fill(dc, {centre - 2 * s, sign.top + 21 * s, centre + 2 * s, sign.top + 25 * s},
         sign_mark_color);
}

void text_lines(gdi::Context& dc, int x, int y, int cell, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        gdi::text_out(dc, x, y, line);
        y += cell;
    }
}

void centred_text(gdi::Context& dc, const Rect& box, std::string_view text) {
    const gdi::TextSize size = gdi::text_extent(dc, text);
    gdi::text_out(dc, box.left + (box.width() - size.cx) / 2,
                  box.top + (box.height() - size.cy) / 2, text);
}

void button(gdi::Context& dc, const Rect& box, std::string_view label, bool focused, int s) {
    fill(dc, box, button_color);
    if (focused) {
        outline(dc, box, 2 * s, focus_color);
    } else {
        outline(dc, box, s, button_border_color);
    }
    // The background colour follows the button's face, so that anything painted behind the letters
    // blends into it.
    dc.set_bk_color(button_color);
    dc.set_text_color(text_color);
    centred_text(dc, box, label);
}

}  // namespace

// Makes both fonts together and keeps them for one scale, so switching between text and caption at
// that scale creates nothing. Another scale replaces both, so a reference returned earlier is not
// to be kept across such a call.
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
    // Whole steps only, set by the tighter side: 2560 x 1440 gives 2, 3840 x 1080 gives min(3, 1)
    // = 1, and a window below 1280 x 720 still gives 1.
    return std::max(1, std::min(width / 1280, height / 720));
}

DialogLayout layout_dialog(const loop::Question& question, DialogFonts& fonts, int width,
                           int height, int depth) {
    const int s = dialog_scale(width, height);
    using Button = loop::Question::Button;
    const int p = padding * s;
    const int icon = icon_side * s;
    const int bh = button_height * s;
    const int gap = button_gap * s;
    // The narrowest box that holds its parts, and the widest the window has
    // room for.
    const int least = std::max(p + icon + p + icon + p, p + 2 * button_width * s + gap + p);
    // In a window narrower than `least` the box keeps its minimum and runs past the window's edge.
    // At scale 1 that minimum is max(100, 194) = 194.
    const int most = std::max(least, width);

    DialogLayout l;
    // This context serves only for measuring; nothing is drawn on it.
    gdi::Context dc;
    dc.select(&fonts.text(s));
    const int text_room = most - (p + icon + p) - p;
    l.lines = wrapped(dc, question.shown_text(), text_room);
    const int cell = line_cell(dc);
    int text_width = 0;
    for (const std::string& line : l.lines) {
        text_width = std::max(text_width, width_of(dc, line));
    }
    // What one label may take when both buttons share the widest box. At scale 1 and 640 pixels it
    // is (640 - 24 - 10) / 2 - 24 = 279; two buttons of 279 + 24 with the gap and the outer
    // padding then fill exactly 640.
    const int label_room = (most - 2 * p - gap) / 2 - 2 * p;
    l.yes_text = cut_to(dc, question.label(Button::yes).text, label_room);
    l.no_text = cut_to(dc, question.label(Button::no).text, label_room);
    // The wider label sets the width of both buttons, so they come out equal.
    const int label = std::max(width_of(dc, l.yes_text), width_of(dc, l.no_text));
    dc.select(&fonts.caption(s));
    l.caption_text = cut_to(dc, question.shown_caption(), most - 2 * p);
    const int caption = width_of(dc, l.caption_text);

    // Lines past the window's height are left out, the last shown cut.
    const int frame = caption_height * s + p + p + bh + p;
    // `frame` is the height of everything but the text. At scale 1 it is 88, so a window 480 high
    // with lines of 20 shows (480 - 88) / 20 = 19 of them. One line is kept however low the window
    // is.
    const int fitting_lines = std::max(1, (height - frame) / std::max(1, cell));
    if (int(l.lines.size()) > fitting_lines) {
        l.lines.resize(std::size_t(fitting_lines));
        // The caption font is still selected from measuring the caption, so the text font has to
        // come back before this cut.
        dc.select(&fonts.text(s));
        // The ellipsis is added before the cut, so it shows even where the line would have fitted
        // whole; if the two together are too wide, `cut_to` drops it with the line's end and adds
        // one again.
        l.lines.back() = cut_to(dc, l.lines.back() + std::string(ellipsis), text_room);
    }
    const int lines = int(l.lines.size());

    const int bw = std::max(button_width * s, label + 2 * p);
    // The taller of sign and text sets the height; shorter text is centred beside the sign further
    // down, one line of 20 starting (32 - 20) / 2 = 6 pixels lower.
    const int content = std::max(icon, lines * cell);
    const int w = std::min(most, std::max({least, p + icon + p + text_width + p,
                                           p + 2 * bw + gap + p, caption + 2 * p}));
    const int h = caption_height * s + p + content + p + bh + p;

    // Centred on the client area, each question on top a little lower and
    // to the right, but inside it where it fits, and never so far up or
    // left that the caption and the sign leave it.
    const int offset = depth * nesting_offset * s;
    // For a box of 400 in a window of 640, depth 3 at scale 1 gives 120 + 84 = 204, while depth 5
    // would give 260 and is held at 240. A box wider than the window makes the inner value
    // negative, and 0 wins.
    const int x = std::max(0, std::min((width - w) / 2 + offset, width - w));
    const int y = std::max(0, std::min((height - h) / 2 + offset, height - h));

    l.scale = s;
    l.frame = {x, y, x + w, y + h};
    l.caption = {x + s, y + s, x + w - s, y + caption_height * s};
    const int top = l.caption.bottom + p;
    l.icon = {x + p, top, x + p + icon, top + icon};
    l.text_x = l.icon.right + p;
    l.text_y = top + (content - lines * cell) / 2;
    l.line_height = cell;
    const int buttons_top = top + content + p;
    // The buttons are placed from the right edge inwards, so extra width opens up on their left.
    l.no = {x + w - p - bw, buttons_top, x + w - p, buttons_top + bh};
    l.yes = {l.no.left - gap - bw, buttons_top, l.no.left - gap, buttons_top + bh};
    return l;
}

void draw_dialog(gdi::Context& dc, const loop::Question& question, const DialogLayout& l,
                 DialogFonts& fonts) {
    // The scale comes from the layout, not from the window, so the fonts are those the boxes were
    // measured with.
    const int s = l.scale;
    fill(dc, l.frame, body_color);
    outline(dc, l.frame, s, border_color);
    fill(dc, l.caption, caption_color);

    dc.select(&fonts.caption(s));
    dc.set_text_color(caption_text_color);
    dc.set_bk_color(caption_color);
    const int caption_cell = line_cell(dc);
    const int caption_y = l.caption.top + (l.caption.height() - caption_cell) / 2;
    gdi::text_out(dc, l.frame.left + padding * s, caption_y, l.caption_text);

    warning_sign(dc, l.icon, s);

    dc.select(&fonts.text(s));
    dc.set_text_color(text_color);
    dc.set_bk_color(body_color);
    text_lines(dc, l.text_x, l.text_y, l.line_height, l.lines);

    using Button = loop::Question::Button;
    // Focus is read from the question at each drawing, so moving it needs a repaint but no new
    // layout. Exactly one button is shown focused.
    const bool yes_focused = question.focus() == Button::yes;
    button(dc, l.yes, l.yes_text, yes_focused, s);
    button(dc, l.no, l.no_text, !yes_focused, s);
}

std::optional<loop::Question::Button> button_at(const DialogLayout& layout, int x, int y) {
    // The gap keeps the two boxes apart, so the order of the tests does not matter; a point in the
    // gap or elsewhere on the box hits neither.
    if (layout.yes.contains(x, y)) {
        return loop::Question::Button::yes;
    }
    if (layout.no.contains(x, y)) {
        return loop::Question::Button::no;
    }
    return std::nullopt;
}

}  // namespace dialog
