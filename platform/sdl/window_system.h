#pragma once
// What the window system says of the program's window beyond what SDL keeps
// of it: the frame that the window manager draws around it, where it really
// is, and how it best goes fullscreen and back. On X11 the window manager is
// asked (_NET_REQUEST_FRAME_EXTENTS, _NET_FRAME_EXTENTS) and the window's
// place read from the X server; elsewhere SDL's own values stand, with no
// frame.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/rect.h"
#include "platform/sdl/outer_rect.h"

namespace sdl {

struct Geometry {
    platform::Rect client;  // on the screen
    FrameExtents frame;
};

class WindowSystem {
  public:
    // The window system that `window` lives on.
    static std::unique_ptr<WindowSystem> of(SDL_Window* window);
    virtual ~WindowSystem() = default;

    // Before the window first shows: asks the window manager which frame it
    // is going to give it.
    virtual void ask_for_frame() {}
    // The frame that the window manager said it will give, waiting for its
    // answer until SDL's clock reaches `deadline_ms` at most; none when it
    // does not say.
    virtual std::optional<FrameExtents> promised_frame(std::uint64_t) { return std::nullopt; }
    // Whether a window manager places and sizes the windows, and so can
    // maximise one.
    virtual bool managed() const { return false; }
    // Shows the window, maximised by the window manager when asked.
    virtual void show(bool maximised);
    // The client area as it really is on the screen, and the frame around it.
    virtual Geometry geometry() const;
    // Whether this event of the window system may have moved, sized or
    // framed the window anew: SDL tells no window event for a new frame.
    virtual bool may_change_geometry(const SDL_SysWMmsg&) const { return false; }
    // Fullscreen on the window's display, or back; false when refused.
    virtual bool set_fullscreen(bool on);

  protected:
    explicit WindowSystem(SDL_Window* window) : window_(window) {}
    SDL_Window* window() const { return window_; }

  private:
    SDL_Window* window_;
};

// The two that differ from SDL's own handling; x11's is none unless the
// window is on X11.
std::unique_ptr<WindowSystem> x11_window_system(SDL_Window* window);
std::unique_ptr<WindowSystem> wayland_window_system(SDL_Window* window);

}  // namespace sdl
