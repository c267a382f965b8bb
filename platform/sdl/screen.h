#pragma once
// The window's picture on the screen. The host composes each picture in a
// bitmap of window coordinates, then presents the boxes it changed. Where the
// window surface holds pixels as the drawing layer does, that bitmap is the
// surface itself; otherwise (a high-density display, a foreign pixel format)
// it is a staging one whose boxes go to the surface scaled by whole pixels.
#include <SDL.h>

#include <array>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"

namespace sdl {

class Screen {
  public:
    // Boxes beyond this many (the host's after a paint, and its dialogs')
    // go as the one box around them all.
    static constexpr std::size_t max_boxes = 128;

    Screen(SDL_Window* window, std::ostream& report) : window_(window), report_(report) {}

    // Whether the window gives a surface to draw into; why not, if not.
    bool usable(std::string& reason);
    // The size in window coordinates of the bitmap that begin() gives, as
    // the window is now; false when it has no surface just now.
    bool size(int& width, int& height);
    // The bitmap to compose into; none when the window has no surface just
    // now (told once). `whole` turns true when the screen no longer shows
    // what was presented (a new surface, size or scale, or lose()): then
    // every pixel must be composed and presented.
    gdi::Bitmap* begin(bool& whole);
    // The one place where pixels reach the screen: these boxes of what was
    // composed since begin(), in window coordinates. Nothing goes while the
    // window is unmapped or minimised; all of it once it is seen again.
    void present(std::span<const platform::Rect> boxes);
    // What the window shows is gone (uncovered, restored, made fullscreen):
    // the next present is whole.
    void lose() { lost_ = true; }

  private:
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    bool prepare();
    void configure(SDL_Surface* surface, int scale, bool direct);
    void send(const platform::Rect& box, SDL_Rect& rect);
    bool seen() const;

    SDL_Window* window_;
    std::ostream& report_;
    bool told_ = false;
    bool lost_ = true;
    bool behind_ = false;  // composed pictures were not presented

    SDL_Surface* surface_ = nullptr;  // the window's, as last seen
    int surface_width_ = 0;
    int surface_height_ = 0;
    int scale_ = 0;
    bool direct_ = false;
    bool locked_ = false;
    bool drawing_ = false;

    gdi::Bitmap view_;  // over the surface's pixels, or over the staging pixels
    std::vector<gdi::Pixel> staging_;
    std::vector<gdi::Pixel> scaled_;  // the staging pixels at the surface's scale
    // What SDL copies to the surface: the staging pixels, or the scaled ones.
    std::unique_ptr<SDL_Surface, SurfaceFree> staging_surface_;
    std::array<SDL_Rect, max_boxes> rects_{};
};

}  // namespace sdl
