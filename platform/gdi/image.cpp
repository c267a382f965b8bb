/*
 * Turns BMP bytes into a gdi Bitmap and picks between a local file and a built-in copy of the same
 * name. Bytes pass through check_bmp, then SDL's loader, then a pixel-by-pixel conversion, and the
 * SDL surface is freed once its pixels are copied. A failure at any of these stages travels as a
 * reason string beside an empty bitmap. load_image tries the local file against the remaining
 * budget first, and turns to the built-in copy when that yields no bitmap.
 */
#include "platform/gdi/image.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <memory>
#include <ostream>

#include "platform/base/program_name.h"
#include "platform/gdi/bmp_header.h"

namespace gdi {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

DecodedImage refused(std::string reason) {
    DecodedImage image;
    image.reason = std::move(reason);
    return image;
}

std::string sdl_reason(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

// A pixel value as SDL's format functions take it.
std::uint32_t raw_pixel(const unsigned char* at, int bytes) {
    // The 2 and 4-byte cases use memcpy because a pixel in a byte buffer need not be aligned for a
    // wider read; it also keeps the machine's own byte order.
    switch (bytes) {
        case 1:
            return at[0];
        case 2: {
            std::uint16_t v = 0;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
        case 3:
            // No integer type has three bytes, so the order is spelled out: 11 22 33 (hex) becomes
            // 0x332211 on a little-endian machine and 0x112233 on a big-endian one.
            return SDL_BYTEORDER == SDL_LIL_ENDIAN
                       ? std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 |
                             std::uint32_t(at[2]) << 16
                       : std::uint32_t(at[0]) << 16 | std::uint32_t(at[1]) << 8 |
                             std::uint32_t(at[2]);
        default: {
            std::uint32_t v = 0;
            std::memcpy(&v, at, sizeof v);
            return v;
        }
    }
}

// Each pixel through the format's own expansion, which spreads 5 and 6-bit
// components over the full range; SDL's converting blits round some down.
Bitmap to_bitmap(const SDL_Surface& s) {
    Bitmap b = Bitmap::color(s.w, s.h);
    const int bytes = s.format->BytesPerPixel;
    for (int y = 0; y < s.h; ++y) {
        // Rows are found by pitch, not by width times pixel size, because a surface may pad its
        // rows.
        const auto* in = static_cast<const unsigned char*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
        Pixel* out = b.row(y);
        for (int x = 0; x < s.w; ++x) {
            Uint8 r = 0, g = 0, bl = 0;
            SDL_GetRGB(raw_pixel(in + std::ptrdiff_t(x) * bytes, bytes), s.format, &r, &g, &bl);
            // Red lands in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 255, 128, 0 gives
            // 0xFF8000.
            out[x] = (Pixel(r) << 16) | (Pixel(g) << 8) | bl;
        }
    }
    return b;
}

}  // namespace

// The headers are checked here first, so that SDL's decoder only ever sees a
// file whose declared contents lie inside it and whose size is bounded.
DecodedImage decode_bmp(std::span<const unsigned char> bytes, std::uint64_t most_pixels) {
    if (std::string reason = check_bmp(bytes, most_pixels); !reason.empty()) {
        return refused(std::move(reason));
    }
    // SDL keeps its last error text until it is replaced or cleared, so an older message could
    // otherwise end up in this image's reason.
    SDL_ClearError();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (rw == nullptr) {
        return refused(sdl_reason("unreadable"));
    }
    // The 1 makes SDL close `rw` whether or not loading succeeds, so neither path below closes it.
    const Surface loaded(SDL_LoadBMP_RW(rw, 1));
    if (!loaded) {
        return refused(sdl_reason("damaged"));
    }
    DecodedImage image;
    image.bitmap = to_bitmap(*loaded);
    return image;
}

namespace {

struct Fallback {
    std::optional<Bitmap> bitmap;
    std::string note;  // what a report says of it
};

Fallback builtin_copy(std::string_view name, files::BuiltinFiles builtin) {
    const auto bytes = files::find_builtin(builtin, name);
    if (!bytes) {
        return {std::nullopt, "no built-in copy"};
    }
    // Decoded under the default pixel limit, not the caller's budget, so a spent budget does not
    // block the fallback.
    DecodedImage image = decode_bmp(*bytes);
    if (!image.bitmap) {
        return {std::nullopt, "the built-in copy is unusable: " + image.reason};
    }
    return {std::move(image.bitmap), "using the built-in copy"};
}

// Why a file that is there cannot be used; empty when it is not there.
std::string local_problem(const files::LocalFile& local, const ImageBudget& budget,
                          DecodedImage& decoded) {
    switch (local.status) {
        case files::ReadStatus::missing:
            return {};
        case files::ReadStatus::ok:
            decoded = decode_bmp(local.bytes, budget.left());
            // Empty after a successful decode, just as for a missing file; load_image tells the
            // two apart by `decoded.bitmap`.
            return decoded.reason;
        case files::ReadStatus::too_large:
        case files::ReadStatus::unreadable:
            break;
    }
    return local.reason.empty() ? "unreadable" : local.reason;
}

}  // namespace

std::optional<Bitmap> load_image(std::string_view name, files::BuiltinFiles builtin,
                                 ImageBudget& budget, std::ostream& report) {
    const files::LocalFile local = files::read_local_file(name, max_image_file_bytes);
    DecodedImage decoded;
    const std::string problem = local_problem(local, budget, decoded);
    if (decoded.bitmap) {
        // Charged only after a successful decode, so a refused file costs nothing. A 4096 x 4096
        // image takes 16 Mi pixels, half of the default budget.
        budget.take(std::uint64_t(decoded.bitmap->width()) *
                    std::uint64_t(decoded.bitmap->height()));
        return std::move(decoded.bitmap);
    }
    Fallback fallback = builtin_copy(name, builtin);
    if (!problem.empty()) {
        report << platform::program_name() << ": " << name << ": " << problem << "; "
               << fallback.note << '\n';
    } else if (!fallback.bitmap) {
        // A missing file is reported only when the built-in copy fails too; otherwise the
        // substitution is silent.
        report << platform::program_name() << ": " << name << ": not found; " << fallback.note
               << '\n';
    }
    return std::move(fallback.bitmap);
}

}  // namespace gdi
