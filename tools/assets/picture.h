#pragma once
// A picture source: a palette that names each colour by one character, then
// the pixel rows, one character per pixel.
//
//   palette
//   .  key       the transparent background
//   o  2a1a14    outline
//   pixels
//   ..oo..
//
// `key` stands for the game's key colour (red 63, green 72, blue 204), the
// one colour a sprite's mask turns transparent. Space and `#` cannot be
// pixels, so comments may follow anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb key_colour{63, 72, 204};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row-major, top row first

    const Rgb& at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + x]; }
};

// The picture, or nothing with the reason in `error`.
std::optional<Picture> parse_picture(std::string_view source, std::string& error);

// An uncompressed 24-bit bitmap file: rows bottom-up, each padded to 4 bytes.
std::vector<std::uint8_t> encode_bmp(const Picture& picture);

}  // namespace assetgen
