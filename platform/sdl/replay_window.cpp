#include "platform/sdl/replay_window.h"

#include <algorithm>
#include <iostream>

#include "platform/base/vk.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/video.h"

namespace sdl {

std::unique_ptr<loop::Watcher> open_replay_window(files::BuiltinFiles builtin,
                                                  std::string_view title) {
    auto window = std::make_unique<ReplayWindow>(builtin);
    if (!window->open(title)) {
        return nullptr;
    }
    return window;
}

ReplayWindow::~ReplayWindow() {
    sounds_.reset();
    audio_.reset();
    screen_.reset();
    window_.reset();
    if (video_) {
        SDL_Quit();
    }
}

bool ReplayWindow::open(std::string_view title) {
    video_ = start_video();
    if (!video_) {
        return false;
    }
    const platform::Rect desktop = measure_desktop();
    if (!open_window(title, desktop.width(), desktop.height(), SDL_WINDOW_RESIZABLE, window_,
                     screen_)) {
        return false;
    }
    SDL_StopTextInput();
    audio_ = AudioDevice::open(std::cerr);
    if (audio_) {
        sounds_.emplace(builtin_, audio_->format(), std::cerr);
    }
    return true;
}

bool ReplayWindow::wait_until(std::uint64_t ms) {
    const std::uint64_t now = SDL_GetTicks64();
    if (!start_ms_) {
        start_ms_ = now;
    }
    const std::uint64_t until = *start_ms_ + ms;
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (!keep_going(event)) {
            return false;
        }
    }
    for (std::uint64_t t = SDL_GetTicks64(); t < until; t = SDL_GetTicks64()) {
        if (SDL_WaitEventTimeout(&event, int(std::min<std::uint64_t>(until - t, 100))) == 1 &&
            !keep_going(event)) {
            return false;
        }
    }
    return true;
}

bool ReplayWindow::keep_going(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            return virtual_key(event.key.keysym.scancode, false) != platform::vk::escape;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                if (screen_) {
                    screen_->lose();
                }
                present();
            }
            return true;
        default:
            return true;
    }
}

void ReplayWindow::show(gdi::Bitmap& frame, const std::vector<loop::Question*>& questions) {
    if (questions != questions_ && screen_) {
        // Where a dialog stood, the frame may not reach.
        screen_->lose();
    }
    frame_ = frame.empty() ? nullptr : &frame;
    questions_ = questions;
    if (!shown_ && frame_ != nullptr) {
        shown_ = true;
        SDL_SetWindowSize(window_.get(), frame_->width(), frame_->height());
        SDL_ShowWindow(window_.get());
    }
    present();
}

// The whole picture every time: a replay is watched, not raced.
void ReplayWindow::present() {
    bool whole = false;
    gdi::Bitmap* canvas = shown_ && screen_ ? screen_->begin(whole) : nullptr;
    if (canvas == nullptr) {
        return;
    }
    if (whole) {
        canvas->clear();
    }
    gdi::Context target;
    target.select(canvas);
    if (frame_ != nullptr) {
        gdi::Context source;
        source.select(frame_);
        gdi::bit_blt(target, 0, 0, frame_->width(), frame_->height(), source, 0, 0,
                     gdi::Rop::srccopy);
    }
    for (std::size_t depth = 0; depth < questions_.size(); ++depth) {
        const dialog::DialogLayout layout = dialog::layout_dialog(
            *questions_[depth], fonts_, canvas->width(), canvas->height(), int(depth));
        dialog::draw_dialog(target, *questions_[depth], layout, fonts_);
    }
    target.select(static_cast<gdi::Bitmap*>(nullptr));
    const platform::Rect all[] = {{0, 0, canvas->width(), canvas->height()}};
    screen_->present(all);
}

void ReplayWindow::play_sound(std::string_view file) {
    if (audio_ && sounds_) {
        audio_->play(sounds_->sound(file));
    }
}

}  // namespace sdl
