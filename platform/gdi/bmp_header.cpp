/*
 * Decides from a BMP file's leading bytes whether its pixels may be decoded, answering with an
 * empty string or a short reason for refusal. Cheap tests come first: file size, the two magic
 * letters, then a header size from a fixed list that also fits in the file. Only then are the
 * fields read into one struct, which the later checks share without changing it. Format,
 * dimensions, colour masks and layout follow in that order, and the later ones rely on values the
 * earlier ones have bounded.
 */
#include "platform/gdi/bmp_header.h"

#include <SDL2/SDL_pixels.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/gdi/image.h"

namespace gdi {

namespace {

constexpr std::size_t file_header_bytes = 14;
constexpr std::size_t core_header_bytes = 12;  // the oldest header: 16-bit sizes
constexpr std::size_t info_header_bytes = 40;
constexpr std::size_t mask_bytes = 12;  // red, green and blue masks after a 40-byte header

enum Compression : std::uint32_t { rgb = 0, rle8 = 1, rle4 = 2, bitfields = 3 };

// Assembles n little-endian bytes from the highest down, so bytes 28 00 (hex) with n = 2 give 40.
// Nothing here tests the range: the caller must know that at + n lies within b.
std::uint32_t le(std::span<const unsigned char> b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) {
        v = (v << 8) | b[at + std::size_t(i)];
    }
    return v;
}

// What the headers declare.
struct Header {
    std::size_t header_size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: rows top-down
    std::uint32_t planes = 0;
    std::uint32_t bpp = 0;
    // Kept as a plain number, because a file may hold codes that the enum lacks.
    std::uint32_t compression = rgb;
    std::uint32_t colors_used = 0;
    std::uint32_t pixel_offset = 0;
};

// Apart from 12, each accepted size is at least 40, which is what lets read_header read its fixed
// fields without testing the length again.
bool known_header_size(std::size_t n) {
    constexpr std::array<std::size_t, 6> sizes = {12, 40, 52, 56, 108, 124};
    for (std::size_t s : sizes) {
        if (s == n) {
            return true;
        }
    }
    return false;
}

// Needs the whole header to be present. The 12-byte form has unsigned 16-bit sizes and neither a
// compression nor a palette count, so those two keep their defaults, rgb and 0.
Header read_header(std::span<const unsigned char> b) {
    Header h;
    h.pixel_offset = le(b, 10, 4);
    h.header_size = le(b, 14, 4);
    const std::size_t at = file_header_bytes + 4;
    if (h.header_size == core_header_bytes) {
        h.width = le(b, at, 2);
        h.height = le(b, at + 2, 2);
        h.planes = le(b, at + 4, 2);
        h.bpp = le(b, at + 6, 2);
        return h;
    }
    h.width = std::int32_t(le(b, at, 4));
    // The cast through a signed 32-bit type keeps the sign: FFFFFFFF (hex) becomes -1, one row
    // stored top-down.
    h.height = std::int32_t(le(b, at + 4, 4));
    h.planes = le(b, at + 8, 2);
    h.bpp = le(b, at + 10, 2);
    h.compression = le(b, at + 12, 4);
    h.colors_used = le(b, at + 28, 4);
    return h;
}

std::string_view compression_name(std::uint32_t c) {
    constexpr std::array<std::string_view, 7> names = {
        "no", "RLE8", "RLE4", "bit-field", "JPEG", "PNG", "alpha bit-field"};
    return c < names.size() ? names[c] : "unknown";
}

std::string unsupported(std::string_view what) {
    return "unsupported format: " + std::string(what);
}

std::string check_format(const Header& h) {
    if (h.planes != 1) {
        return unsupported(std::to_string(h.planes) + " colour planes");
    }
    constexpr std::array<std::uint32_t, 6> depths = {1, 4, 8, 16, 24, 32};
    bool depth_ok = false;
    for (std::uint32_t d : depths) {
        depth_ok = depth_ok || d == h.bpp;
    }
    if (!depth_ok) {
        return unsupported(std::to_string(h.bpp) + " bits per pixel");
    }
    // Run-length codes go with exactly one depth each, and masks only with 16 or 32 bits, so masks
    // at 24 bits are refused.
    const bool fits = h.compression == rgb || (h.compression == rle8 && h.bpp == 8) ||
                      (h.compression == rle4 && h.bpp == 4) ||
                      (h.compression == bitfields && (h.bpp == 16 || h.bpp == 32));
    if (!fits) {
        std::string what(compression_name(h.compression));
        return unsupported(what + " compression at " + std::to_string(h.bpp) + " bits per pixel");
    }
    return {};
}

std::string check_size(const Header& h, std::uint64_t most_pixels) {
    if (h.width <= 0) {
        return "width " + std::to_string(h.width);
    }
    if (h.height == 0) {
        return "height 0";
    }
    // Negating in 64 bits is well defined even for the lowest 32-bit height.
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.width > max_image_side || rows > max_image_side) {
        return "too large: " + std::to_string(h.width) + " x " + std::to_string(rows);
    }
    if (h.height < 0 && (h.compression == rle8 || h.compression == rle4)) {
        return unsupported("compressed rows stored top-down");
    }
    // A small compressed file may declare a large image: the pixels are
    // counted before anything is decoded.
    if (std::uint64_t(h.width) * std::uint64_t(rows) > most_pixels) {
        return "too large: " + std::to_string(h.width) + " x " + std::to_string(rows) +
               " is more than the " + std::to_string(most_pixels) +
               " pixels left of what all images may take";
    }
    return {};
}

// Only the layouts that the decoder has a pixel format for.
std::string check_masks(std::span<const unsigned char> b, const Header& h) {
    // Byte 54 holds the masks either way: right after a 40-byte header, or as the next fields
    // inside a longer one.
    const std::size_t at = file_header_bytes + info_header_bytes;
    if (b.size() < at + mask_bytes) {
        return "truncated";
    }
    // From 56 bytes on, the header itself contains the alpha mask, and check_bmp has already made
    // sure that those bytes exist.
    const std::uint32_t alpha = h.header_size >= 56 ? le(b, at + 12, 4) : 0;
    if (SDL_MasksToPixelFormatEnum(int(h.bpp), le(b, at, 4), le(b, at + 4, 4), le(b, at + 8, 4),
                                   alpha) == SDL_PIXELFORMAT_UNKNOWN) {
        return unsupported("these colour masks");
    }
    return {};
}

// Where the headers, the masks and the palette end.
std::string check_layout(std::span<const unsigned char> b, const Header& h) {
    std::uint64_t end = file_header_bytes + h.header_size;
    if (h.compression == bitfields && h.header_size == info_header_bytes) {
        end += mask_bytes;
    }
    if (h.bpp <= 8) {
        // A count of 0 stands for the full palette: at 8 bits with a 40-byte header, 256 entries
        // of 4 bytes end at 54 + 1024 = 1078.
        const std::uint64_t most = 1u << h.bpp;
        if (h.colors_used > most) {
            return "bad palette: " + std::to_string(h.colors_used) + " colours";
        }
        const std::uint64_t entry = h.header_size == core_header_bytes ? 3 : 4;
        end += (h.colors_used == 0 ? most : h.colors_used) * entry;
    }
    if (end > b.size()) {
        return "truncated";
    }
    // A gap between the palette and the pixels is allowed, an overlap is not.
    if (h.pixel_offset < end) {
        return "bad pixel data offset";
    }
    if (h.pixel_offset >= b.size()) {
        return "truncated";
    }
    if (h.compression == rgb || h.compression == bitfields) {
        // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, which round up to 16
        // bytes. Run-length data has no size that follows from the dimensions, so only its start
        // is checked.
        const std::uint64_t row_bytes = (std::uint64_t(h.width) * h.bpp + 31) / 32 * 4;
        const std::uint64_t rows = std::uint64_t(h.height < 0 ? -h.height : h.height);
        if (h.pixel_offset + row_bytes * rows > b.size()) {
            return "truncated";
        }
    }
    return {};
}

}  // namespace

std::string check_bmp(std::span<const unsigned char> b, std::uint64_t most_pixels) {
    if (b.size() > max_image_file_bytes) {
        return "too large: " + std::to_string(b.size()) + " bytes";
    }
    if (b.empty()) {
        return "empty file";
    }
    if (b.size() < 2) {
        return "truncated";
    }
    if (b[0] != 'B' || b[1] != 'M') {
        return "not a BMP file";
    }
    if (b.size() < file_header_bytes + 4) {
        return "truncated";
    }
    const std::size_t header_size = le(b, file_header_bytes, 4);
    if (!known_header_size(header_size)) {
        return unsupported("header of " + std::to_string(header_size) + " bytes");
    }
    if (b.size() < file_header_bytes + header_size) {
        return "truncated";
    }
    const Header h = read_header(b);
    // Both checks run before the loop starts; when both object, the format's reason is the one
    // returned.
    for (const std::string& reason : {check_format(h), check_size(h, most_pixels)}) {
        if (!reason.empty()) {
            return reason;
        }
    }
    if (h.compression == bitfields) {
        if (std::string reason = check_masks(b, h); !reason.empty()) {
            return reason;
        }
    }
    return check_layout(b, h);
}

}  // namespace gdi
