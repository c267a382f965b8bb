#pragma once
// The questions open over a window's picture, the innermost last: where each
// stands on the client area, the focus each showed when last drawn, and a
// click on the innermost one's buttons. Both windowed hosts keep theirs so.
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/rect.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/damage.h"
#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"

namespace dialog {

class OpenDialogs {
  public:
    using Click = std::pair<loop::Question*, loop::Question::Button>;

    bool empty() const { return open_.empty(); }
    void open(loop::Question& question);
    // The frame it stood in, where the picture under it shows again.
    Rect close(loop::Question& question);
    // Places them on a `width` x `height` client area.
    void lay_out(int width, int height);
    // Draws them, laid out anew, into `to`, and notes where in `shown`.
    void draw(gdi::Context& to, int width, int height, gdi::Damage& shown);
    // Whether a key moved a focus since they were drawn.
    bool focus_moved() const;
    // A press or a release of the main button at (x, y): a button of the
    // innermost question is clicked when both happen on it.
    std::optional<Click> click(bool press, int x, int y);

  private:
    struct Open {
        loop::Question* question;
        DialogLayout layout;
        loop::Question::Button shown_focus;
    };

    std::vector<Open> open_;
    DialogFonts fonts_;
    std::optional<loop::Question::Button> pressed_;
};

}  // namespace dialog
