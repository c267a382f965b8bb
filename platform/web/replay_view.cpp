#include "platform/web/replay_view.h"

#include "platform/web/frame_hash.h"
#include "platform/web/page.h"
#include "platform/web/rgba.h"

namespace web {

namespace {

// Racing, the page still shows how far the run has come, this often, and
// keeps answering between frames.
constexpr double fast_frame_ms = 100;
constexpr double fast_yield_ms = 50;

}  // namespace

bool ReplayView::wait_until(std::uint64_t ms) {
    const double now = now_ms();
    if (!start_ms_) {
        start_ms_ = now;
        yielded_ms_ = now;
    }
    if (fast_) {
        if (now - yielded_ms_ >= fast_yield_ms) {
            sleep_for(0);
            yielded_ms_ = now_ms();
        }
        return keep_going();
    }
    const double until = *start_ms_ + double(ms);
    for (double t = now_ms(); t < until && keep_going(); t = now_ms()) {
        sleep_for(until - t);
    }
    return keep_going();
}

// Only a recording dropped since the replay began stops it (the one it
// plays came by the same way); keys are the recording's, not the watcher's.
bool ReplayView::keep_going() {
    while (next_event().kind != PageEvent::Kind::none) {
    }
    stopped_ = stopped_ || dropped_waiting();
    return !stopped_;
}

// Racing, the run draws a frame only now and then.
void ReplayView::show(loop::Picture& picture, const std::vector<loop::Question*>& questions, bool) {
    picture_ = &picture;
    questions_ = questions;
    if (!fast_ || now_ms() - presented_ms_ >= fast_frame_ms) {
        present();
    }
}

// The whole picture every time: a replay is watched, not raced.
void ReplayView::present() {
    gdi::Bitmap* frame = picture_ != nullptr ? picture_->draw() : nullptr;
    if (frame == nullptr) {
        return;
    }
    presented_ms_ = now_ms();
    if (screen_.width() != frame->width() || screen_.height() != frame->height()) {
        screen_ = gdi::Bitmap::color(frame->width(), frame->height());
        rgba_.assign(std::size_t(screen_.width()) * std::size_t(screen_.height()), 0);
        size_canvas(screen_.width(), screen_.height());
    }
    gdi::Context target;
    gdi::Context source;
    target.select(&screen_);
    source.select(frame);
    gdi::bit_blt(target, 0, 0, screen_.width(), screen_.height(), source, 0, 0, gdi::Rop::srccopy);
    for (std::size_t depth = 0; depth < questions_.size(); ++depth) {
        const dialog::DialogLayout layout = dialog::layout_dialog(
            *questions_[depth], fonts_, screen_.width(), screen_.height(), int(depth));
        dialog::draw_dialog(target, *questions_[depth], layout, fonts_);
    }
    target.select(static_cast<gdi::Bitmap*>(nullptr));
    const platform::Rect all{0, 0, screen_.width(), screen_.height()};
    to_rgba(screen_, all, rgba_);
    put_box(rgba_, screen_.width(), screen_.height(), 0, 0, all.width(), all.height());
}

void ReplayView::play_sound(std::string_view file) {
    if (!fast_) {
        web::play_sound(file);
    }
}

// The picture shown last is the frame the point checks.
void ReplayView::checked(std::string_view state_line) {
    const gdi::Bitmap* frame = picture_ != nullptr ? picture_->draw() : nullptr;
    const int w = frame != nullptr ? frame->width() : 0;
    const int h = frame != nullptr ? frame->height() : 0;
    points_.push_back({std::string(state_line), frame_hash(frame, w, h)});
}

void ReplayView::finished(std::string_view state_line) {
    final_state_ = state_line;
    end_ms_ = now_ms();
    // The last frame shows however fast the run went.
    present();
}

double ReplayView::real_ms() const {
    return start_ms_ ? end_ms_ - *start_ms_ : 0;
}

}  // namespace web
