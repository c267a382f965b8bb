// The window on Wayland: a compositor places and sizes every window, and SDL
// knows no frame of it, for libdecor draws the decorations within the
// window's own surfaces.
#include <SDL_syswm.h>
#include <wayland-client.h>

#include "platform/sdl/window_system.h"

namespace sdl {

namespace {

class WaylandWindow final : public WindowSystem {
  public:
    explicit WaylandWindow(SDL_Window* window) : WindowSystem(window) {}

    bool managed() const override { return true; }
    // A compositor hears of maximising only from a window that it shows.
    void show(bool maximised) override {
        SDL_ShowWindow(window());
        if (maximised) {
            SDL_MaximizeWindow(window());
        }
    }
    bool set_fullscreen(bool on) override;

  private:
    void settle();
    void framed_again();

    bool was_maximised_ = false;
};

// Until the compositor has answered a change of state, a commit that assumes
// it is wrong in the compositor's eyes.
void WaylandWindow::settle() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window(), &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WAYLAND) {
        wl_display_roundtrip(info.info.wl.display);
    }
}

// With libdecor's decorations, a fullscreen window entered from a framed one
// shows its picture moved up and left by the frame's shadow, and a window
// that leaves fullscreen for the maximised state, or loses its frame while
// maximised, asks for another size than the compositor gave, which the
// compositor answers by disconnecting the program. Fullscreen is therefore
// entered from a plain window once the compositor has made it one, without
// decorations, and left for one that gets them back, maximised again if it
// was.
bool WaylandWindow::set_fullscreen(bool on) {
    if (!on) {
        if (SDL_SetWindowFullscreen(window(), 0) != 0) {
            return false;
        }
        settle();
        framed_again();
        return true;
    }
    was_maximised_ = (SDL_GetWindowFlags(window()) & SDL_WINDOW_MAXIMIZED) != 0;
    if (was_maximised_) {
        SDL_RestoreWindow(window());
        settle();
    }
    SDL_SetWindowBordered(window(), SDL_FALSE);
    if (SDL_SetWindowFullscreen(window(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        framed_again();
        return false;
    }
    return true;
}

void WaylandWindow::framed_again() {
    SDL_SetWindowBordered(window(), SDL_TRUE);
    if (was_maximised_) {
        SDL_MaximizeWindow(window());
    }
}

}  // namespace

std::unique_ptr<WindowSystem> wayland_window_system(SDL_Window* window) {
    return std::make_unique<WaylandWindow>(window);
}

}  // namespace sdl
