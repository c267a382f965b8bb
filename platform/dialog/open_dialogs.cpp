/*
 * Keeps the open questions as a stack, painted from the outermost to the innermost. The questions
 * are held by pointer and must live until close(). Clicks are tested against the last layout, so
 * lay_out() or draw() must come before click().
 */
#include "platform/dialog/open_dialogs.h"

#include <algorithm>

namespace dialog {

void OpenDialogs::open(loop::Question& question) {
    open_.push_back(Open{&question, {}, question.focus()});
    // A press begun on the question below must not become a click on this one.
    pressed_.reset();
}

Rect OpenDialogs::close(loop::Question& question) {
    Rect under{};
    for (const Open& o : open_) {
        if (o.question == &question) {
            // Empty when the question was never laid out or is not open.
            under = o.layout.frame;
        }
    }
    std::erase_if(open_, [&](const Open& o) { return o.question == &question; });
    pressed_.reset();
    return under;
}

void OpenDialogs::lay_out(int width, int height) {
    for (std::size_t depth = 0; depth < open_.size(); ++depth) {
        open_[depth].layout =
            layout_dialog(*open_[depth].question, fonts_, width, height, int(depth));
    }
}

void OpenDialogs::draw(gdi::Context& to, int width, int height, gdi::Damage& shown) {
    lay_out(width, height);
    for (Open& o : open_) {
        draw_dialog(to, *o.question, o.layout, fonts_);
        o.shown_focus = o.question->focus();
        shown.add(o.layout.frame);
    }
}

bool OpenDialogs::focus_moved() const {
    return std::any_of(open_.begin(), open_.end(),
                       [](const Open& o) { return o.question->focus() != o.shown_focus; });
}

std::optional<OpenDialogs::Click> OpenDialogs::click(bool press, int x, int y) {
    if (open_.empty()) {
        return std::nullopt;
    }
    Open& innermost = open_.back();
    const auto button = button_at(innermost.layout, x, y);
    if (press) {
        pressed_ = button;
        return std::nullopt;
    }
    // A press and a release that both miss compare equal, hence the separate test for a button.
    const bool clicked = button && button == pressed_;
    pressed_.reset();
    if (!clicked) {
        return std::nullopt;
    }
    return Click{innermost.question, *button};
}

}  // namespace dialog
