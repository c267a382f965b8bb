/*
 * Shows a replay in an SDL window and lets the viewer steer it. The run calls `wait_until` before
 * a moment, which handles input until `pace_` says the moment is due, and `show` when there is
 * something to see; `present` then draws the picture with the open dialogs over it. A false from
 * `wait_until` means stop or restart, and `restarting` tells which. The picture and the questions
 * are kept as plain pointers between calls, so `ended` must come before they are destroyed.
 */
#include "platform/sdl/replay_window.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "platform/base/vk.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/video.h"

namespace sdl {

namespace {

constexpr std::int64_t ns_per_ms = 1'000'000;
// A faster replay passes more paints than a display shows: one picture a
// display frame is enough.
constexpr std::int64_t frame_ns = 15 * ns_per_ms;
// Faster than this, a replay's sounds cut each other off into a rattle.
constexpr int loudest_speed = 2;

// The steady clock does not jump when the system's time is set, so the differences taken from it
// hold.
std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::unique_ptr<loop::Watcher> open_replay_window(files::BuiltinFiles builtin,
                                                  std::string_view title, std::uint64_t length_ms) {
    auto window = std::make_unique<ReplayWindow>(builtin, title, length_ms);
    // After a failure the window's destructor undoes whatever part of the opening was done.
    if (!window->open()) {
        return nullptr;
    }
    return window;
}

ReplayWindow::~ReplayWindow() {
    // Released by hand, as members are otherwise destroyed after this body, and so after
    // `SDL_Quit`.
    sounds_.reset();
    audio_.reset();
    screen_.reset();
    window_.reset();
    if (video_) {
        SDL_Quit();
    }
}

bool ReplayWindow::open() {
    video_ = start_video();
    if (!video_) {
        return false;
    }
    const platform::Rect desktop = measure_desktop();
    if (!open_window(title_, desktop.width(), desktop.height(), SDL_WINDOW_RESIZABLE, window_,
                     screen_)) {
        return false;
    }
    SDL_StopTextInput();
    audio_ = AudioDevice::open(std::cerr);
    if (audio_) {
        // The sounds are made for the format the device really gave, so it has to be open first.
        // Without a device the replay still runs, silent.
        sounds_.emplace(builtin_, audio_->format(), std::cerr);
    }
    retitle();
    return true;
}

// Waits for input, or for the moment to come due, and never spins: a moment
// less than a millisecond away is let come at once, and the pace makes up
// for it at the next.
bool ReplayWindow::wait_until(std::uint64_t ms) {
    SDL_Event event;
    for (;;) {
        // The queue is emptied before the due time is worked out, so that a pause or a new speed
        // counts for this very moment.
        while (SDL_PollEvent(&event) == 1) {
            if (!take(event)) {
                return false;
            }
        }
        present_if_due();
        const std::int64_t now = now_ns();
        const std::optional<std::int64_t> due = pace_.due(ms, now);
        if (due && *due - now < ns_per_ms) {
            break;
        }
        // Paused, or time to spare: what the run last showed is shown now.
        if (fresh_) {
            present();
        }
        // Rounded down and at most 100 ms: with 7.6 ms left it waits 7, with 250 it waits 100 and
        // looks again. While paused there is no due time, and 100 is used.
        const std::int64_t wait_ms =
            std::min<std::int64_t>(due ? (*due - now) / ns_per_ms : 100, 100);
        // The wait takes the event off the queue, so it must be handled here or it would be lost.
        if (SDL_WaitEventTimeout(&event, int(wait_ms)) == 1 && !take(event)) {
            return false;
        }
    }
    pace_.reached(ms);
    return true;
}

// Stop and restart both end the wait with false; only the restart leaves a mark, which stays until
// `restarting` collects it.
bool ReplayWindow::take(const SDL_Event& event) {
    const Steer steer = handle(event);
    if (steer == Steer::restart) {
        restart_ = true;
    }
    return steer == Steer::go_on;
}

ReplayWindow::Steer ReplayWindow::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return Steer::stop;
        case SDL_KEYDOWN:
            return key(event.key);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return Steer::stop;
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (screen_) {
                    screen_->lose();
                }
                // Drawn at once, without regard to `frame_ns`, as the window's content may be
                // gone.
                present();
            }
            return Steer::go_on;
        default:
            return Steer::go_on;
    }
}

// By the key's meaning, not its place: `+` is wherever the layout has it.
ReplayWindow::Steer ReplayWindow::key(const SDL_KeyboardEvent& press) {
    const std::int64_t now = now_ns();
    const SDL_Keycode k = press.keysym.sym;
    if (virtual_key(press.keysym.scancode, false) == platform::vk::escape) {
        return Steer::stop;
    }
    // Held down, only `.` goes on: one paint a repeat.
    if (k == SDLK_PERIOD || k == SDLK_KP_PERIOD) {
        pace_.step();
    } else if (press.repeat != 0) {
        // Otherwise a held space bar would switch the pause on and off with each repeat.
        return Steer::go_on;
    } else if (k == SDLK_SPACE) {
        pace_.toggle_pause(now);
    } else if (k == SDLK_RIGHT || k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS) {
        // `=` counts as `+` because the key symbol ignores Shift, and on many layouts `+` is Shift
        // and `=`.
        pace_.faster(now);
    } else if (k == SDLK_LEFT || k == SDLK_MINUS || k == SDLK_KP_MINUS) {
        pace_.slower(now);
    } else if (k == SDLK_HOME) {
        return Steer::restart;
    }
    retitle();
    return Steer::go_on;
}

void ReplayWindow::show(loop::Picture& picture, const std::vector<loop::Question*>& questions,
                        bool painted) {
    picture_ = &picture;
    fresh_ = true;
    // Pointers are compared, so this notices dialogs that open or close, not a change inside one.
    if (questions != questions_) {
        // Where a dialog stood, the frame may not reach.
        if (screen_) {
            screen_->lose();
        }
        questions_ = questions;
        present();
    }
    if (painted && pace_.stepping()) {
        pace_.painted();
        present();
    }
    present_if_due();
}

void ReplayWindow::present_if_due() {
    // A picture that comes 10 ms after the last one stays `fresh_`; it is drawn by a later call,
    // or by `wait_until` once there is time to spare.
    if (fresh_ && now_ns() - presented_ns_ >= frame_ns) {
        present();
    }
}

// The whole picture every time: a replay is watched, not raced.
void ReplayWindow::present() {
    gdi::Bitmap* frame = picture_ != nullptr ? picture_->draw() : nullptr;
    // The window stays hidden until there is a first picture, and takes its size from it.
    if (!shown_) {
        if (frame == nullptr) {
            return;
        }
        shown_ = true;
        SDL_SetWindowSize(window_.get(), frame->width(), frame->height());
        SDL_ShowWindow(window_.get());
    }
    // Cleared before the canvas is asked for, so if none is given, this picture is not tried again
    // until `show` or a window event calls for it.
    fresh_ = false;
    presented_ns_ = now_ns();
    retitle();
    bool whole = false;
    gdi::Bitmap* canvas = screen_ ? screen_->begin(whole) : nullptr;
    if (canvas == nullptr) {
        return;
    }
    // The picture may cover less than the canvas, and what lies outside it is wiped only here.
    if (whole) {
        canvas->clear();
    }
    gdi::Context target;
    target.select(canvas);
    if (frame != nullptr) {
        gdi::Context source;
        source.select(frame);
        gdi::bit_blt(target, 0, 0, frame->width(), frame->height(), source, 0, 0,
                     gdi::Rop::srccopy);
    }
    // Later questions are drawn over earlier ones.
    for (std::size_t depth = 0; depth < questions_.size(); ++depth) {
        const dialog::DialogLayout layout = dialog::layout_dialog(
            *questions_[depth], fonts_, canvas->width(), canvas->height(), int(depth));
        dialog::draw_dialog(target, *questions_[depth], layout, fonts_);
    }
    // The context lets go of the canvas before the screen presents it.
    target.select(static_cast<gdi::Bitmap*>(nullptr));
    const platform::Rect all[] = {{0, 0, canvas->width(), canvas->height()}};
    screen_->present(all);
}

void ReplayWindow::retitle() {
    const std::string title = loop::replay_title(title_, pace_, length_ms_);
    // Called with every picture, so the window system is bothered only when the text differs.
    if (title != shown_title_ && window_) {
        SDL_SetWindowTitle(window_.get(), title.c_str());
        shown_title_ = title;
    }
}

void ReplayWindow::play_sound(std::string_view file) {
    if (audio_ && sounds_ && pace_.speed() <= loudest_speed) {
        audio_->play(sounds_->sound(file));
    }
}

void ReplayWindow::ended() {
    // `shown_` stays set: the window remains, and a redraw from now on has neither picture nor
    // dialogs.
    picture_ = nullptr;
    questions_.clear();
    fresh_ = false;
}

bool ReplayWindow::restarting() {
    if (!restart_) {
        return false;
    }
    // Cleared as it is read, so one key press gives one restart.
    restart_ = false;
    pace_.restart();
    return true;
}

}  // namespace sdl
