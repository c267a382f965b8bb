#pragma once
// The program's icon, drawn from the game's own artwork: the ship from its
// pixel table under way past a mine, among the play field's stars, on a
// 64-pixel tile, each piece whole and at its own pixels. Every size is that
// one drawing scaled.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/picture.h"

namespace assetgen {

// Pixels with coverage: alpha 0 is outside the icon, 255 wholly in it.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row-major, top row first

    Rgba& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Rgba& at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

constexpr int icon_tile = 64;

// The drawing itself, icon_tile pixels square; `mine` is the mine's picture,
// its key colour transparent.
Image icon_drawing(const Picture& mine);

// The icon at `size` pixels square: the drawing scaled (sharp at 128 and 256,
// averaged at 48, 32 and 16).
Image icon_image(const Picture& mine, int size);

// `drawing` at `size` pixels square: each pixel the average of the part of
// the drawing it covers, weighted by coverage, so that whole multiples stay
// sharp and smaller sizes lose no part of the picture.
Image scale_image(const Image& drawing, int size);

// PNG, 8 bits per channel with alpha, the same bytes for the same image.
std::vector<std::uint8_t> encode_png(const Image& image);

// A 32-bit bitmap file with an alpha channel (a version 4 header with its
// masks), the form SDL reads without an image library.
std::vector<std::uint8_t> encode_bmp_rgba(const Image& image);

// SVG: every pixel a square, a row's run of one colour one rectangle. For
// the drawing, whose pixels are wholly in the icon or out of it.
std::string encode_svg(const Image& image);

}  // namespace assetgen
