#include "platform/sdl/video.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/base/program_name.h"

namespace sdl {

namespace {

bool display_named() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// SDL falls back on drivers that show nothing to anyone when it finds no
// display; only someone who asks for one by name (SDL_VIDEODRIVER) gets it.
bool shows_nothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Wayland gives no window surface of its own: SDL makes one from a
// renderer's texture, which the surface hint above forbids.
void allow_texture_surface() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "wayland") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    }
}

std::string init_failure(std::string_view driver) {
    return std::string(driver) + ": " + SDL_GetError();
}

// One try at SDL's video: empty when it runs, otherwise each driver tried
// with SDL's own words. Where nobody named a driver, every one that shows
// something is tried by name in SDL's order, so that what each said is
// known (SDL's own fallback keeps only the last driver's error, and ends on
// one that shows nothing).
std::string try_video() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != 0) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? std::string() : init_failure(asked);
    }
    std::string failures;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (shows_nothing(driver)) {
            continue;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string failure = started ? std::string() : init_failure(driver);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) {
            return {};
        }
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    return failures.empty() ? "SDL has no driver that shows a window" : failures;
}

}  // namespace

void cannot_open_window(std::string_view what) {
    std::cerr << platform::program_name() << ": cannot open a window: " << what;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 == nullptr && wayland == nullptr) {
        std::cerr << " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    } else {
        std::cerr << " (DISPLAY=" << (x11 ? x11 : "")
                  << ", WAYLAND_DISPLAY=" << (wayland ? wayland : "") << ")";
    }
    std::cerr << std::endl;
}

// An X server resets when its last client leaves, and refuses connections
// while it does: a game started just as another program left would not
// start. A display that is named is therefore tried for a while.
bool start_video() {
    // The window surface: the cheapest way to put one whole frame on the
    // screen per paint, where a GL renderer would cost a core in software.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is the program's own message, not SDL's quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A window on the desktop like any other: the compositor stays, and so
    // does the screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The gamepads' subsystem starts apart (gamepad.cpp), and keeps SDL
    // sleeping while it waits.
    constexpr int tries = 10;
    constexpr Uint32 pause_ms = 100;
    std::string failures;
    for (int i = 1; i <= tries; ++i) {
        failures = try_video();
        if (failures.empty()) {
            allow_texture_surface();
            return true;
        }
        if (!display_named() || i == tries) {
            break;
        }
        SDL_Delay(pause_ms);
    }
    cannot_open_window(failures);
    return false;
}

// What windows may use of the first display: the screen less the panels
// and docks that the window manager keeps clear, where it says which.
platform::Rect measure_desktop() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
            return {0, 0, 800, 600};
        }
        return {0, 0, mode.w, mode.h};
    }
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

bool open_window(std::string_view title, int width, int height, Uint32 flags, WindowPointer& window,
                 std::optional<Screen>& screen) {
    window.reset(SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                  SDL_WINDOWPOS_UNDEFINED, width, height,
                                  flags | SDL_WINDOW_HIDDEN));
    if (!window) {
        cannot_open_window(SDL_GetError());
        return false;
    }
    screen.emplace(window.get(), std::cerr);
    std::string reason;
    if (!screen->usable(reason)) {
        std::cerr << platform::program_name() << ": cannot draw into a window: " << reason
                  << std::endl;
        return false;
    }
    return true;
}

}  // namespace sdl
