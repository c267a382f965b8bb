#include "platform/web/replay_view.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/web/frame_hash.h"
#include "platform/web/page.h"
#include "platform/web/rgba.h"

namespace web {

namespace {

// Racing, the page still shows how far the run has come, this often, and
// keeps answering between frames.
constexpr double fast_frame_ms = 100;
constexpr double fast_yield_ms = 50;

// The picture is compared with what the canvas shows in tiles this large:
// the run's frames are drawn whole, and most of a frame is as it was.
constexpr int tile_width = 64;
constexpr int tile_height = 16;

// Two pixels at a time: the C library's memcmp goes byte by byte here.
bool same_pixels(const gdi::Pixel* a, const gdi::Pixel* b, int n) {
    std::uint64_t differ = 0;
    int i = 0;
    for (; i + 2 <= n; i += 2) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        differ |= x ^ y;
    }
    for (; i < n; ++i) {
        differ |= a[i] ^ b[i];
    }
    return differ == 0;
}

// Copies into `shown` each tile of `frame` (of the same size) whose pixels
// differ, noting it in `changed`.
void copy_changed_tiles(const gdi::Bitmap& frame, gdi::Bitmap& shown, gdi::Damage& changed) {
    for (int top = 0; top < frame.height(); top += tile_height) {
        const int bottom = std::min(top + tile_height, frame.height());
        for (int left = 0; left < frame.width(); left += tile_width) {
            const int n = std::min(tile_width, frame.width() - left);
            int y = top;
            while (y < bottom &&
                   same_pixels(frame.row(y) + left, std::as_const(shown).row(y) + left, n)) {
                ++y;
            }
            if (y == bottom) {
                continue;
            }
            for (; y < bottom; ++y) {
                std::memcpy(shown.row(y) + left, frame.row(y) + left,
                            std::size_t(n) * sizeof(gdi::Pixel));
            }
            changed.add({left, top, left + n, bottom});
        }
    }
}

}  // namespace

bool ReplayView::wait_until(std::uint64_t ms) {
    const double now = now_ms();
    if (!start_ms_) {
        start_ms_ = now;
        yielded_ms_ = now;
        woke_ms_ = now;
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
        // What the run cost the page since it last woke, for those who measure it.
        count_busy(t - woke_ms_, std::exchange(presents_, 0));
        sleep_for(until - t);
        woke_ms_ = now_ms();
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

// What changed since the last present goes to the canvas, as in play; the
// whole picture when its size changes or a question is, or was, open over it.
void ReplayView::present() {
    gdi::Bitmap* frame = picture_ != nullptr ? picture_->draw() : nullptr;
    if (frame == nullptr) {
        return;
    }
    presented_ms_ = now_ms();
    ++presents_;
    const bool resized = screen_.width() != frame->width() || screen_.height() != frame->height();
    if (resized) {
        screen_ = gdi::Bitmap::color(frame->width(), frame->height());
        rgba_.assign(std::size_t(screen_.width()) * std::size_t(screen_.height()), 0);
        size_canvas(screen_.width(), screen_.height());
    }
    const platform::Rect all{0, 0, screen_.width(), screen_.height()};
    changed_.clear();
    if (resized || !questions_.empty() || dialogs_shown_) {
        compose(*frame);
        changed_.add(all);
    } else {
        copy_changed_tiles(*frame, screen_, changed_);
    }
    changed_.coalesce(present_near, present_limit);
    for (const platform::Rect& box : changed_) {
        to_rgba(screen_, box, rgba_);
        put_box(rgba_, screen_.width(), screen_.height(), box.left, box.top, box.width(),
                box.height());
    }
}

// The whole frame, with the open questions over it.
void ReplayView::compose(gdi::Bitmap& frame) {
    gdi::Context target;
    gdi::Context source;
    target.select(&screen_);
    source.select(&frame);
    gdi::bit_blt(target, 0, 0, screen_.width(), screen_.height(), source, 0, 0, gdi::Rop::srccopy);
    for (std::size_t depth = 0; depth < questions_.size(); ++depth) {
        const dialog::DialogLayout layout = dialog::layout_dialog(
            *questions_[depth], fonts_, screen_.width(), screen_.height(), int(depth));
        dialog::draw_dialog(target, *questions_[depth], layout, fonts_);
    }
    target.select(static_cast<gdi::Bitmap*>(nullptr));
    dialogs_shown_ = !questions_.empty();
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
