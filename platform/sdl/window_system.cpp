#include "platform/sdl/window_system.h"

#include <string_view>

namespace sdl {

std::unique_ptr<WindowSystem> WindowSystem::of(SDL_Window* window) {
    const char* named = SDL_GetCurrentVideoDriver();
    const std::string_view driver = named != nullptr ? named : "";
    if (driver == "x11") {
        if (auto x11 = x11_window_system(window)) {
            return x11;
        }
    } else if (driver == "wayland") {
        return wayland_window_system(window);
    }
    return std::unique_ptr<WindowSystem>(new WindowSystem(window));
}

// A window manager of X11 takes the maximised state from a window before it
// is mapped, and so shows it maximised at once.
void WindowSystem::show(bool maximised) {
    if (maximised) {
        SDL_MaximizeWindow(window_);
    }
    SDL_ShowWindow(window_);
}

Geometry WindowSystem::geometry() const {
    Geometry g;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    g.client = {x, y, x + w, y + h};
    return g;
}

bool WindowSystem::set_fullscreen(bool on) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

}  // namespace sdl
