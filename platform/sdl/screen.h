#pragma once
// The window's picture: the client area's pixels as a bitmap to draw into,
// and their way to the screen. Where the window surface holds pixels as the
// drawing layer does, the bitmap is the surface itself, so a paint's one
// whole-frame copy is the only copy; otherwise (a high-density display, a
// foreign pixel format) the bitmap is a staging one that goes to the surface
// scaled by whole pixels.
#include <SDL.h>

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace sdl {

class Screen {
  public:
    Screen(SDL_Window* window, std::ostream& report) : window_(window), report_(report) {}

    // Whether the window gives a surface to draw into; why not, if not.
    bool usable(std::string& reason);
    // The client area to draw into, in window coordinates; none when the
    // window has no surface just now (told once).
    gdi::Bitmap* begin();
    // What was drawn since begin() reaches the screen, while the window is
    // seen: not while it is unmapped or minimised.
    void end();
    // The next picture starts from black: something was drawn where the
    // program's own picture may not reach.
    void clear_next() { clear_ = true; }

  private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    void configure(SDL_Surface* surface, int scale, bool direct);
    bool seen() const;

    SDL_Window* window_;
    std::ostream& report_;
    bool told_ = false;
    bool clear_ = true;

    SDL_Surface* surface_ = nullptr;  // the window's, as last seen
    int surface_width_ = 0;
    int surface_height_ = 0;
    int scale_ = 0;
    bool direct_ = false;
    bool locked_ = false;
    bool drawing_ = false;

    gdi::Bitmap view_;  // over the surface's pixels, or over the staging pixels
    std::vector<gdi::Pixel> staging_;
    std::unique_ptr<SDL_Surface, SurfaceFree> staging_surface_;
};

}  // namespace sdl
