// The window on X11: its frame as the window manager tells it, and its place
// as the X server has it. Xlib's names stay in this file.
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/sdl/window_system.h"

namespace sdl {

namespace {

class X11Window final : public WindowSystem {
  public:
    X11Window(SDL_Window* window, Display* display, ::Window xwindow);

    void ask_for_frame() override;
    std::optional<FrameExtents> promised_frame(std::uint64_t deadline_ms) override;
    bool managed() const override { return managed_; }
    Geometry geometry() const override;
    bool may_change_geometry(const SDL_SysWMmsg& message) const override;

  private:
    std::optional<FrameExtents> frame() const;
    bool sdl_knows(const FrameExtents& frame) const;
    bool supported(Atom atom) const;

    Display* display_;
    ::Window xwindow_;
    ::Window root_;
    Atom frame_extents_;
    Atom wm_state_;
    bool managed_ = false;
    bool asked_ = false;
};

// A property of 32-bit items, as Xlib hands them: in longs.
class Property {
  public:
    Property(Display* display, ::Window window, Atom name, Atom type, long most) {
        Atom got_type = 0;
        int format = 0;
        unsigned long left = 0;
        if (XGetWindowProperty(display, window, name, 0, most, False, type, &got_type, &format,
                               &count_, &left, &data_) != Success ||
            format != 32) {
            count_ = 0;
        }
    }
    ~Property() {
        if (data_ != nullptr) {
            XFree(data_);
        }
    }
    Property(const Property&) = delete;
    Property& operator=(const Property&) = delete;

    unsigned long size() const { return count_; }
    long operator[](unsigned long i) const { return reinterpret_cast<const long*>(data_)[i]; }

  private:
    unsigned char* data_ = nullptr;
    unsigned long count_ = 0;
};

int extent(long value) {
    return int(std::clamp<long>(value, 0, 1 << 16));
}

}  // namespace

std::unique_ptr<WindowSystem> x11_window_system(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return std::make_unique<X11Window>(window, info.info.x11.display, info.info.x11.window);
}

X11Window::X11Window(SDL_Window* window, Display* display, ::Window xwindow)
    : WindowSystem(window),
      display_(display),
      xwindow_(xwindow),
      root_(DefaultRootWindow(display)),
      frame_extents_(XInternAtom(display, "_NET_FRAME_EXTENTS", False)),
      wm_state_(XInternAtom(display, "_NET_WM_STATE", False)) {
    // A window manager that follows the desktop conventions says so on the
    // root window; without one, windows keep the place and size they ask for.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    managed_ = Property(display, root_, check, XA_WINDOW, 1).size() == 1;
}

bool X11Window::supported(Atom atom) const {
    const Atom list = XInternAtom(display_, "_NET_SUPPORTED", False);
    const Property supported(display_, root_, list, XA_ATOM, 4096);
    for (unsigned long i = 0; i < supported.size(); ++i) {
        if (Atom(supported[i]) == atom) {
            return true;
        }
    }
    return false;
}

// The window manager answers by setting the window's _NET_FRAME_EXTENTS
// while it is still unmapped.
void X11Window::ask_for_frame() {
    const Atom request = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!managed_ || !supported(request)) {
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow_;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
    asked_ = true;
}

// Some window managers list the request among those they follow and never
// answer it: the wait ends at the deadline. SDL reads the answer too, from
// the event that the new property sends, and places the window by it: the
// wait lasts until it has.
std::optional<FrameExtents> X11Window::promised_frame(std::uint64_t deadline_ms) {
    if (!asked_) {
        return std::nullopt;
    }
    for (;;) {
        SDL_PumpEvents();
        const std::optional<FrameExtents> promised = frame();
        if ((promised && sdl_knows(*promised)) || SDL_GetTicks64() >= deadline_ms) {
            return promised;
        }
        SDL_Delay(5);
    }
}

bool X11Window::sdl_knows(const FrameExtents& frame) const {
    FrameExtents known;
    return SDL_GetWindowBordersSize(window(), &known.top, &known.left, &known.bottom,
                                    &known.right) == 0 &&
           known == frame;
}

std::optional<FrameExtents> X11Window::frame() const {
    const Property extents(display_, xwindow_, frame_extents_, XA_CARDINAL, 4);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    return FrameExtents{extent(extents[0]), extent(extents[1]), extent(extents[2]),
                        extent(extents[3])};
}

// The X server's word, not SDL's: SDL keeps the size it last asked for when
// a window manager refuses it.
Geometry X11Window::geometry() const {
    Geometry g;
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (XGetWindowAttributes(display_, xwindow_, &attributes) == 0 ||
        XTranslateCoordinates(display_, xwindow_, root_, 0, 0, &x, &y, &child) == 0) {
        return WindowSystem::geometry();
    }
    g.client = {x, y, x + attributes.width, y + attributes.height};
    g.frame = frame().value_or(FrameExtents{});
    return g;
}

bool X11Window::may_change_geometry(const SDL_SysWMmsg& message) const {
    if (message.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    const XEvent& event = message.msg.x11.event;
    switch (event.type) {
        case PropertyNotify:
            return event.xproperty.window == xwindow_ &&
                   (event.xproperty.atom == frame_extents_ || event.xproperty.atom == wm_state_);
        case ConfigureNotify:
            return event.xconfigure.window == xwindow_;
        case ReparentNotify:
            return event.xreparent.window == xwindow_;
        default:
            return false;
    }
}

}  // namespace sdl
