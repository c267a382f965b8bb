/*
 * Opens a display connection of its own, sends the window one WM_DELETE_WINDOW client message and
 * disconnects; the result tells whether the message was sent, not whether the window closed.
 */
#include "x11_close.h"

#include <X11/Xlib.h>

namespace sdltest {

bool ask_window_to_close(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window.
    const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
    XFlush(d);
    XCloseDisplay(d);
    return sent;
}

}  // namespace sdltest
