#include "platform/sdl/game_window.h"

#include <SDL_syswm.h>

#include <iostream>

#include "platform/base/program_name.h"

namespace sdl {

bool GameWindow::open(std::span<const unsigned char> icon) {
    desktop_ = measure_desktop();
    outer_width_ = desktop_.width();
    outer_height_ = desktop_.height();
    reach_ = {outer_width_, outer_height_, INT_MAX, INT_MAX};
    if (!open_window("", outer_width_, outer_height_,
                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, window_, screen_)) {
        return false;
    }
    system_ = WindowSystem::of(window_.get());
    // Asked this early, the window manager answers while the program starts.
    system_->ask_for_frame();
    frame_asked_ms_ = SDL_GetTicks64();
    // A new frame comes as the window system's own event, with no window
    // event of SDL's.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    set_icon(icon);
    return true;
}

void GameWindow::close() {
    screen_.reset();
    system_.reset();
    window_.reset();
}

void GameWindow::set_icon(std::span<const unsigned char> icon) {
    if (icon.empty()) {
        return;
    }
    SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon.data(), int(icon.size())), 1);
    if (surface == nullptr) {
        std::cerr << platform::program_name()
                  << ": the window's icon cannot be read: " << SDL_GetError() << std::endl;
        return;
    }
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

void GameWindow::set_title(std::string_view title) {
    SDL_SetWindowTitle(window_.get(), std::string(title).c_str());
}

void GameWindow::size_outer(int width, int height, int reach_right, int reach_down) {
    if (width > 0 && height > 0) {
        outer_width_ = width;
        outer_height_ = height;
    }
    reach_ = {outer_width_, outer_height_, reach_right, reach_down};
}

// Where the window manager says beforehand which frame it will draw, the
// client area is made to fit inside the outer size. Where it does not, and
// the window is to be as large as the desktop, it is maximised, which fills
// the part of the screen that windows may use on every window manager; its
// restored size is then one that fits there with any usual frame, since
// the frame is not known.
void GameWindow::place() {
    const platform::Rect outer{desktop_.left, desktop_.top, desktop_.left + outer_width_,
                               desktop_.top + outer_height_};
    platform::Rect client = outer;
    if (const auto frame = system_->promised_frame(frame_asked_ms_ + frame_answer_ms)) {
        client = client_within(outer, *frame);
    } else {
        maximise_ = system_->managed() && outer == desktop_;
        if (maximise_) {
            client = restored_within(outer);
        }
    }
    SDL_SetWindowSize(window_.get(), client.width(), client.height());
    SDL_SetWindowPosition(window_.get(), client.left, client.top);
}

void GameWindow::show() {
    system_->show(maximise_);
}

bool GameWindow::toggle_fullscreen() {
    const bool want = !fullscreen_;
    if (!system_->set_fullscreen(want)) {
        return false;
    }
    fullscreen_ = want;
    return true;
}

bool GameWindow::may_change_geometry(const SDL_Event& event) const {
    return event.type == SDL_SYSWMEVENT && event.syswm.msg != nullptr &&
           system_->may_change_geometry(*event.syswm.msg);
}

platform::Rect GameWindow::outer_rect() const {
    const Geometry now = system_->geometry();
    return sdl::outer_rect(now.client, now.frame, reach_);
}

}  // namespace sdl
