#pragma once
// What a window manager does when the user clicks a window's close box: it
// asks the program, through the window's WM_DELETE_WINDOW protocol.
#include <string>

namespace sdltest {

bool ask_window_to_close(const std::string& display, unsigned long window);

}  // namespace sdltest
