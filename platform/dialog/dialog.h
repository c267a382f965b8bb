#pragma once
// The Yes/No question as a dialog box drawn over the window's picture:
// caption, warning sign, text, and the two buttons with the focused one
// marked. It scales by whole steps with the window, so that it stays
// readable on a large desktop.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"

namespace dialog {

using platform::Rect;

struct DialogLayout {
    int scale = 1;
    Rect frame;    // the whole box, its border included
    Rect caption;  // the title bar
    Rect icon;     // the warning sign
    int text_x = 0;
    int text_y = 0;
    int line_height = 0;
    Rect yes;
    Rect no;
    // The words as they fit: the text broken into lines within the window,
    // the caption and each label cut short ("...") where even one word is
    // wider than its place.
    std::vector<std::string> lines;
    std::string caption_text;
    std::string yes_text;
    std::string no_text;
};

// The dialog's fonts, made again only when the scale changes.
class DialogFonts {
  public:
    const gdi::Font& text(int scale);
    const gdi::Font& caption(int scale);

  private:
    int scale_ = 0;
    std::unique_ptr<gdi::Font> text_;
    std::unique_ptr<gdi::Font> caption_;
    void make(int scale);
};

// The scale for a window of this client size: 1 up to the common desktop
// sizes, then one more step for each such size that fits.
int dialog_scale(int width, int height);

// Where everything goes for a question on a `width` x `height` client area;
// `depth` is 0 for the outermost open question, and each one opened on top
// of it stands a little lower and to the right. However long its words, the
// box stays within a client area that has room for its frame: the text
// wraps between words (within one too long for a line), lines that do not
// fit are left out, the last of those shown ending in "...".
DialogLayout layout_dialog(const loop::Question& question, DialogFonts& fonts, int width,
                           int height, int depth);

void draw_dialog(gdi::Context& dc, const loop::Question& question, const DialogLayout& layout,
                 DialogFonts& fonts);

// The button under a point of the client area, if any.
std::optional<loop::Question::Button> button_at(const DialogLayout& layout, int x, int y);

}  // namespace dialog
