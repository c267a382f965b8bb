#include "platform/sdl/screen.h"

#include <algorithm>
#include <ostream>

#include "platform/base/program_name.h"

namespace sdl {

namespace {

// 0x00RRGGBB in 32 bits with no alpha: the drawing layer's own pixels.
bool same_pixels(const SDL_PixelFormat& f) {
    return f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000 && f.Gmask == 0x0000FF00 &&
           f.Bmask == 0x000000FF && f.Amask == 0;
}

// High-density displays give more surface pixels than window coordinates.
int whole_scale(SDL_Window* window, const SDL_Surface& surface) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) {
        return 1;
    }
    return std::max(1, std::min(surface.w / w, surface.h / h));
}

}  // namespace

bool Screen::usable(std::string& reason) {
    if (SDL_GetWindowSurface(window_) == nullptr) {
        reason = SDL_GetError();
        return false;
    }
    return true;
}

void Screen::configure(SDL_Surface* surface, int scale, bool direct) {
    surface_ = surface;
    surface_width_ = surface->w;
    surface_height_ = surface->h;
    scale_ = scale;
    direct_ = direct;
    clear_ = true;
    staging_surface_.reset();
    staging_.clear();
    if (direct) {
        return;
    }
    const int w = (surface->w + scale - 1) / scale;
    const int h = (surface->h + scale - 1) / scale;
    staging_.assign(std::size_t(w) * std::size_t(h), 0);
    staging_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(staging_.data(), w, h, 32, w * 4,
                                                              SDL_PIXELFORMAT_RGB888));
    if (staging_surface_) {
        SDL_SetSurfaceBlendMode(staging_surface_.get(), SDL_BLENDMODE_NONE);
    }
    view_ = gdi::Bitmap::view(staging_.data(), w, h, w * 4);
}

gdi::Bitmap* Screen::begin() {
    drawing_ = false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        if (!told_) {
            told_ = true;
            report_ << platform::program_name()
                    << ": cannot draw into the window: " << SDL_GetError() << std::endl;
        }
        return nullptr;
    }
    const int scale = whole_scale(window_, *surface);
    const bool direct = scale == 1 && same_pixels(*surface->format);
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ ||
        scale != scale_ || direct != direct_) {
        configure(surface, scale, direct);
    }
    if (!direct_ && !staging_surface_) {
        return nullptr;
    }
    if (clear_) {
        clear_ = false;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        std::fill(staging_.begin(), staging_.end(), 0);
    }
    drawing_ = true;
    if (!direct_) {
        return &view_;
    }
    if (SDL_MUSTLOCK(surface)) {
        locked_ = SDL_LockSurface(surface) == 0;
        if (!locked_) {
            drawing_ = false;
            return nullptr;
        }
    }
    view_ = gdi::Bitmap::view(static_cast<gdi::Pixel*>(surface->pixels), surface->w, surface->h,
                              surface->pitch);
    return &view_;
}

// The frame is drawn all the same, for the program's world goes on; only
// the copy to the screen, which nobody would see, is left out. The window
// is painted again when it shows.
bool Screen::seen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Screen::end() {
    if (!drawing_) {
        return;
    }
    drawing_ = false;
    if (locked_) {
        SDL_UnlockSurface(surface_);
        locked_ = false;
    }
    if (!seen()) {
        return;
    }
    if (!direct_) {
        SDL_Rect target{0, 0, staging_surface_->w * scale_, staging_surface_->h * scale_};
        SDL_BlitScaled(staging_surface_.get(), nullptr, surface_, &target);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace sdl
