/*
 * Reads the first image of a window's _NET_WM_ICON property over a connection opened just for the
 * call. A display that does not open, a missing property or one of the wrong shape all give the
 * same empty icon, with no separate error.
 */
#include "tests/sdl/x11_icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace sdltest {

WindowIcon window_icon(const std::string& display, unsigned long window) {
    WindowIcon icon;
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) {
        return icon;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(d, "_NET_WM_ICON", False);
    // Xlib hands 32-bit items back as longs.
    if (XGetWindowProperty(d, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32 && count >= 2) {
        const long* items = reinterpret_cast<const long*>(data);
        const unsigned long w = static_cast<unsigned long>(items[0]);
        const unsigned long h = static_cast<unsigned long>(items[1]);
        // Two of the items are the size, so a 16 by 16 icon needs a count of at least 258; items
        // beyond w * h are ignored.
        if (w * h <= count - 2) {
            icon.width = int(w);
            icon.height = int(h);
            for (unsigned long i = 0; i < w * h; ++i) {
                icon.argb.push_back(std::uint32_t(items[2 + i]));
            }
        }
    }
    // Xlib allocated the buffer, so it is released even when its contents were refused.
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(d);
    return icon;
}

}  // namespace sdltest
