#include "platform/sdl/screen.h"

#include <algorithm>
#include <cstring>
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

struct PixelBuffer {
    std::vector<gdi::Pixel>& pixels;
    int width;
};

// Each pixel of the box becomes a square of `scale` pixels, so that a box
// scaled on its own gives exactly what the whole picture scaled would.
void upscale(const gdi::Bitmap& from, const platform::Rect& box, int scale, PixelBuffer to) {
    for (int y = box.top; y < box.bottom; ++y) {
        const gdi::Pixel* in = from.row(y);
        gdi::Pixel* first =
            to.pixels.data() + std::size_t(y) * std::size_t(scale) * std::size_t(to.width);
        for (int x = box.left; x < box.right; ++x) {
            std::fill_n(first + std::size_t(x) * std::size_t(scale), scale, in[x]);
        }
        const std::size_t bytes =
            std::size_t(box.width()) * std::size_t(scale) * sizeof(gdi::Pixel);
        gdi::Pixel* start = first + std::size_t(box.left) * std::size_t(scale);
        for (int k = 1; k < scale; ++k) {
            std::memcpy(start + std::size_t(k) * std::size_t(to.width), start, bytes);
        }
    }
}

SDL_Rect scaled(const platform::Rect& box, int scale) {
    return {box.left * scale, box.top * scale, box.width() * scale, box.height() * scale};
}

}  // namespace

bool Screen::usable(std::string& reason) {
    if (SDL_GetWindowSurface(window_) == nullptr) {
        reason = SDL_GetError();
        if (reason.empty()) {
            const char* driver = SDL_GetCurrentVideoDriver();
            reason = std::string("SDL's ") + (driver != nullptr ? driver : "video") +
                     " driver gives the window no surface";
        }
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
    lost_ = true;
    staging_surface_.reset();
    staging_.clear();
    scaled_.clear();
    if (direct) {
        view_ = gdi::Bitmap::view(static_cast<gdi::Pixel*>(surface->pixels), surface->w, surface->h,
                                  surface->pitch);
        return;
    }
    const int w = (surface->w + scale - 1) / scale;
    const int h = (surface->h + scale - 1) / scale;
    staging_.assign(std::size_t(w) * std::size_t(h), 0);
    view_ = gdi::Bitmap::view(staging_.data(), w, h, w * 4);
    // One to one, SDL converts the staging pixels to the surface's format;
    // a larger scale goes through pixels of the surface's size first.
    gdi::Pixel* source = staging_.data();
    int source_w = w;
    int source_h = h;
    if (scale > 1) {
        source_w = w * scale;
        source_h = h * scale;
        scaled_.assign(std::size_t(source_w) * std::size_t(source_h), 0);
        source = scaled_.data();
    }
    staging_surface_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
        source, source_w, source_h, 32, source_w * 4, SDL_PIXELFORMAT_RGB888));
    if (staging_surface_) {
        SDL_SetSurfaceBlendMode(staging_surface_.get(), SDL_BLENDMODE_NONE);
    }
}

bool Screen::prepare() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        if (!told_) {
            told_ = true;
            report_ << platform::program_name()
                    << ": cannot draw into the window: " << SDL_GetError() << std::endl;
        }
        return false;
    }
    const int scale = whole_scale(window_, *surface);
    const bool direct = scale == 1 && same_pixels(*surface->format);
    if (surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_ ||
        scale != scale_ || direct != direct_) {
        configure(surface, scale, direct);
    }
    return direct_ || staging_surface_ != nullptr;
}

bool Screen::size(int& width, int& height) {
    if (!prepare()) {
        return false;
    }
    width = view_.width();
    height = view_.height();
    return true;
}

gdi::Bitmap* Screen::begin(bool& whole) {
    drawing_ = false;
    if (!prepare()) {
        return nullptr;
    }
    if (direct_ && SDL_MUSTLOCK(surface_)) {
        locked_ = SDL_LockSurface(surface_) == 0;
        if (!locked_) {
            return nullptr;
        }
    }
    if (direct_) {
        // Locking may move the pixels.
        view_ = gdi::Bitmap::view(static_cast<gdi::Pixel*>(surface_->pixels), surface_->w,
                                  surface_->h, surface_->pitch);
    }
    drawing_ = true;
    whole = lost_;
    return &view_;
}

// Nobody sees a window that is unmapped or minimised.
bool Screen::seen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Screen::present(std::span<const platform::Rect> boxes) {
    if (!drawing_) {
        return;
    }
    drawing_ = false;
    if (locked_) {
        SDL_UnlockSurface(surface_);
        locked_ = false;
    }
    // Unseen, the picture is composed all the same, since the program's world
    // goes on; only its way to the screen is left out, and the screen falls
    // behind what is composed until the whole of it goes once it is seen.
    if (!seen()) {
        behind_ = true;
        return;
    }
    const platform::Rect all{0, 0, view_.width(), view_.height()};
    if (behind_) {
        boxes = std::span(&all, 1);
        behind_ = false;
    }
    std::size_t count = 0;
    platform::Rect around{};
    for (const platform::Rect& box : boxes) {
        const platform::Rect inside =
            platform::intersection(box, {0, 0, view_.width(), view_.height()});
        if (inside.empty()) {
            continue;
        }
        around = platform::bounding_box(around, inside);
        if (count < max_boxes) {
            send(inside, rects_[count]);
        }
        ++count;
    }
    if (count > max_boxes) {
        send(around, rects_[0]);
        count = 1;
    }
    if (count > 0) {
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), int(count));
    }
    lost_ = false;
}

// A box of the composed picture to the surface: there already when direct,
// otherwise copied over and scaled. `rect` is where it lands on the surface.
void Screen::send(const platform::Rect& box, SDL_Rect& rect) {
    rect = scaled(box, scale_);
    if (direct_) {
        return;
    }
    if (scale_ > 1) {
        upscale(view_, box, scale_, PixelBuffer{scaled_, staging_surface_->w});
    }
    SDL_Rect target = rect;
    SDL_BlitSurface(staging_surface_.get(), &rect, surface_, &target);
    rect = target;
}

}  // namespace sdl
