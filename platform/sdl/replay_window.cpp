#include "platform/sdl/replay_window.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "platform/base/vk.h"
#include "platform/loop/ui_text.h"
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

std::unique_ptr<loop::Watcher> open_replay_window(files::BuiltinFiles builtin, ReplaySetup setup) {
    auto window = std::make_unique<ReplayWindow>(builtin, std::move(setup));
    if (!window->open()) {
        return nullptr;
    }
    return window;
}

ReplayWindow::ReplayWindow(files::BuiltinFiles builtin, ReplaySetup setup)
    : builtin_(builtin),
      title_(setup.title),
      length_ms_(setup.length_ms),
      icon_(setup.icon),
      words_(std::move(setup.words)),
      exit_at_end_(setup.exit_at_end) {}

ReplayWindow::~ReplayWindow() {
    sounds_.reset();
    audio_.reset();
    window_.close();
    if (video_) {
        SDL_Quit();
    }
}

// Placed as the game's window is on the same desktop, so that the replay
// shows exactly what the game showed there.
bool ReplayWindow::open() {
    video_ = start_video();
    if (!video_ || !window_.open(icon_)) {
        return false;
    }
    window_.place();
    SDL_StopTextInput();
    audio_ = AudioDevice::open(std::cerr);
    if (audio_) {
        sounds_.emplace(builtin_, audio_->format(), std::cerr);
    }
    changed_ns_ = now_ns();
    retitle();
    return true;
}

// Waits for input, or for the moment to come due, and never spins: a moment
// less than a millisecond away is let come at once, and the pace makes up
// for it at the next.
bool ReplayWindow::wait_until(std::uint64_t ms) {
    SDL_Event event;
    for (;;) {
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
        // Paused, or time to spare: what the run last showed is shown now,
        // and the notice as it fades.
        if (fresh_ || notice_opacity() != presented_opacity_) {
            present();
        }
        const std::int64_t wait_ms =
            std::min<std::int64_t>(due ? (*due - now) / ns_per_ms : 100, 100);
        if (SDL_WaitEventTimeout(&event, int(wait_ms)) == 1 && !take(event)) {
            return false;
        }
    }
    pace_.reached(ms);
    return true;
}

bool ReplayWindow::take(const SDL_Event& event) {
    const Steer steer = handle(event);
    if (steer == Steer::restart) {
        restart_ = true;
    } else if (steer == Steer::stop) {
        stopped_ = true;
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
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESTORED) {
                if (window_.screen()) {
                    window_.screen()->lose();
                }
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
    const bool alt = (press.keysym.mod & KMOD_ALT) != 0;
    if (virtual_key(press.keysym.scancode, false) == platform::vk::escape ||
        (alt && k == SDLK_F4)) {
        return Steer::stop;
    }
    if (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) {
        // As in the game's window: held, it toggles once.
        if (press.repeat == 0) {
            window_.toggle_fullscreen();
            if (window_.screen()) {
                window_.screen()->lose();
            }
            present();
        }
        return Steer::go_on;
    }
    // Held down, only `.` goes on: one paint a repeat.
    if (k == SDLK_HOME && press.repeat == 0) {
        return Steer::restart;
    }
    if (at_end_) {
        return Steer::go_on;  // only HOME and ESC mean something there
    }
    if (k == SDLK_PERIOD || k == SDLK_KP_PERIOD) {
        pace_.step();
    } else if (press.repeat != 0) {
        return Steer::go_on;
    } else if (k == SDLK_SPACE) {
        pace_.toggle_pause(now);
    } else if (k == SDLK_RIGHT || k == SDLK_PLUS || k == SDLK_EQUALS || k == SDLK_KP_PLUS) {
        pace_.faster(now);
    } else if (k == SDLK_LEFT || k == SDLK_MINUS || k == SDLK_KP_MINUS) {
        pace_.slower(now);
    } else {
        return Steer::go_on;
    }
    changed_ns_ = now;
    retitle();
    present();
    return Steer::go_on;
}

void ReplayWindow::show(loop::Picture& picture, const std::vector<loop::Question*>& questions,
                        bool painted) {
    picture_ = &picture;
    fresh_ = true;
    if (questions != questions_) {
        // Where a dialog stood, the frame may not reach.
        if (window_.screen()) {
            window_.screen()->lose();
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

// Whole while paused and at the end; otherwise for a while after the player
// last steered, then fading out.
int ReplayWindow::notice_opacity() const {
    if (at_end_ || pace_.paused()) {
        return dialog::Notice::opaque;
    }
    const std::int64_t since_ms = (now_ns() - changed_ns_) / ns_per_ms;
    if (since_ms <= notice_ms) {
        return dialog::Notice::opaque;
    }
    return int(std::max<std::int64_t>(
        0, dialog::Notice::opaque - (since_ms - notice_ms) * dialog::Notice::opaque / notice_ms));
}

void ReplayWindow::renotice() {
    std::string text(words_.translate(loop::ui_text::replay));
    text += "  ";
    text += loop::replay_position(pace_, length_ms_);
    if (at_end_) {
        text += "\n";
        text += words_.translate(loop::ui_text::replay_ended);
    } else if (pace_.paused()) {
        text += "\n";
        text += words_.translate(loop::ui_text::paused);
    }
    notice_.set(text);
}

// The whole picture every time: a replay is watched, not raced. The notice
// goes over it on the screen, never into the frame.
void ReplayWindow::present() {
    gdi::Bitmap* frame = picture_ != nullptr ? picture_->draw() : nullptr;
    if (!shown_) {
        if (frame == nullptr) {
            return;
        }
        shown_ = true;
        window_.show();
    }
    fresh_ = false;
    presented_ns_ = now_ns();
    retitle();
    std::optional<Screen>& screen = window_.screen();
    bool whole = false;
    gdi::Bitmap* canvas = screen ? screen->begin(whole) : nullptr;
    if (canvas == nullptr) {
        return;
    }
    canvas->clear();
    gdi::Context target;
    target.select(canvas);
    if (frame != nullptr) {
        gdi::Context source;
        source.select(frame);
        gdi::bit_blt(target, 0, 0, frame->width(), frame->height(), source, 0, 0,
                     gdi::Rop::srccopy);
    }
    for (std::size_t depth = 0; depth < questions_.size(); ++depth) {
        const dialog::DialogLayout layout = dialog::layout_dialog(
            *questions_[depth], fonts_, canvas->width(), canvas->height(), int(depth));
        dialog::draw_dialog(target, *questions_[depth], layout, fonts_);
    }
    target.select(static_cast<gdi::Bitmap*>(nullptr));
    renotice();
    presented_opacity_ = notice_opacity();
    notice_.draw(*canvas, presented_opacity_);
    const platform::Rect all[] = {{0, 0, canvas->width(), canvas->height()}};
    screen->present(all);
}

void ReplayWindow::retitle() {
    const std::string title = loop::replay_title(title_, pace_, length_ms_);
    if (title != shown_title_ && window_.get() != nullptr) {
        window_.set_title(title);
        shown_title_ = title;
    }
}

void ReplayWindow::play_sound(std::string_view file) {
    if (audio_ && sounds_ && pace_.speed() <= loudest_speed) {
        audio_->play(sounds_->sound(file));
    }
}

// The run is over, its picture still there: it stays, with what the player
// may do next, until the player says. A run that never painted showed no
// window to choose in.
void ReplayWindow::finished(std::string_view) {
    if (exit_at_end_ || stopped_ || restart_ || !shown_) {
        return;
    }
    at_end_ = true;
    wait_for_choice();
    at_end_ = false;
}

void ReplayWindow::wait_for_choice() {
    present();
    SDL_Event event;
    while (!stopped_ && !restart_) {
        if (SDL_WaitEvent(&event) == 1) {
            take(event);
        }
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
    restart_ = false;
    stopped_ = false;
    pace_.restart();
    changed_ns_ = now_ns();
    return true;
}

}  // namespace sdl
