#pragma once
// The program's window on the desktop, as both of its windows have it: the
// game's, and the one a recording is watched in. It opens hidden with the
// program's icon, as large as the part of the display that windows may use,
// is placed before it shows so that its frame fits there too (or maximised
// where the window manager does not say which frame it draws), goes
// fullscreen and back, and reads its outer rectangle from the window system.
#include <SDL.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/sdl/outer_rect.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_system.h"

namespace sdl {

class GameWindow {
  public:
    // How long a window manager that follows the frame's request may take
    // to answer it before the window is maximised instead.
    static constexpr std::uint64_t frame_answer_ms = 500;

    // After start_video(): the window, hidden, its outer size the desktop's;
    // false, said on standard error, when it cannot be had. `icon` is a
    // bitmap file with an alpha channel; none leaves the window manager's.
    bool open(std::span<const unsigned char> icon);
    // Gone from the screen, before SDL's video stops.
    void close();
    void set_title(std::string_view title);
    // The outer size from now on, when given, and how far the rectangle may
    // reach beyond what shows of the picture.
    void size_outer(int width, int height, int reach_right = INT_MAX, int reach_down = INT_MAX);
    // Puts it at the desktop's top-left corner at its outer size, and shows
    // it there; its place and size are the window manager's from then on.
    void place();
    void show();
    // Fullscreen on or off; false when the window system refused.
    bool toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Whether an event of the window system may have moved, sized or framed
    // it anew.
    bool may_change_geometry(const SDL_Event& event) const;
    // Its outer rectangle: the client area the window manager really gave,
    // with as much of its frame as the reach lets count.
    platform::Rect outer_rect() const;

    // What windows may use of the display, on the screen.
    const platform::Rect& desktop() const { return desktop_; }
    SDL_Window* get() const { return window_.get(); }
    std::optional<Screen>& screen() { return screen_; }

  private:
    void set_icon(std::span<const unsigned char> icon);

    platform::Rect desktop_;
    WindowPointer window_;
    std::unique_ptr<WindowSystem> system_;
    std::optional<Screen> screen_;
    int outer_width_ = 0;
    int outer_height_ = 0;
    Reach reach_{INT_MAX, INT_MAX, INT_MAX, INT_MAX};
    std::uint64_t frame_asked_ms_ = 0;
    bool maximise_ = false;
    bool fullscreen_ = false;
};

}  // namespace sdl
