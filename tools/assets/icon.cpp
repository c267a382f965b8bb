#include "tools/assets/icon.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string_view>

#include "gfx/pixelkepek.h"
#include "tools/assets/byte_writer.h"

namespace assetgen {

namespace {

// The game's own colours: the black play field, its white and yellow stars,
// the white ship with the flame colour its table names (on screen the 1-bit
// sprite shows the flame white; the icon keeps the colour it was drawn in).
constexpr Rgba sky{0x00, 0x00, 0x00, 0xFF};
constexpr Rgba white{0xFF, 0xFF, 0xFF, 0xFF};
constexpr Rgba yellow{0xFF, 0xFF, 0x00, 0xFF};
constexpr Rgba flame{0xFF, 0xF2, 0x00, 0xFF};
// The tile's edge, so that the black tile stands out on a dark panel too.
constexpr Rgba rim{0x2C, 0x3A, 0x5C, 0xFF};

constexpr int ship_width = 30;
constexpr int ship_height = 15;

struct Star {
    int x, y;
    bool cross;  // the larger kind, a plus of five pixels
    Rgba colour;
};
constexpr Star stars[] = {
    {8, 10, true, yellow},  {20, 6, false, white},  {14, 22, false, white},
    {26, 16, true, white},  {6, 30, false, yellow}, {33, 29, false, white},
    {54, 34, false, white}, {56, 50, true, yellow}, {44, 58, false, white},
};

// Where the pieces stand: the mine up on the right, the ship under way
// below it on the left, each whole inside the tile's rim.
constexpr int mine_right = icon_tile - 9;  // one past its last column
constexpr int mine_top = 8;
constexpr int ship_left = 6;
constexpr int ship_top = 40;

// The corners are cut in steps, as the sprites' edges are.
void draw_tile(Image& image) {
    const int tile = image.width;
    for (int y = 0; y < tile; ++y) {
        for (int x = 0; x < tile; ++x) {
            const int dx = std::min(x, tile - 1 - x);
            const int dy = std::min(y, tile - 1 - y);
            if (dx + dy < 2) {
                continue;
            }
            image.at(x, y) = dx == 0 || dy == 0 || dx + dy == 2 ? rim : sky;
        }
    }
}

void draw_star(Image& image, const Star& star) {
    image.at(star.x, star.y) = star.colour;
    if (star.cross) {
        image.at(star.x - 1, star.y) = star.colour;
        image.at(star.x + 1, star.y) = star.colour;
        image.at(star.x, star.y - 1) = star.colour;
        image.at(star.x, star.y + 1) = star.colour;
    }
}

// The mine's picture, within the tile's rim (a larger mine is cut there).
void draw_mine(Image& image, const Picture& mine, int left, int top) {
    const int tile = image.width;
    for (int y = 0; y < mine.height && top + y < tile - 1; ++y) {
        for (int x = 0; x < mine.width && left + x < tile - 1; ++x) {
            const Rgb& p = mine.at(x, y);
            if (!(p == key_colour)) {
                image.at(left + x, top + y) = Rgba{p.r, p.g, p.b, 0xFF};
            }
        }
    }
}

// The ship facing right with its flame lit, cell by cell from its table.
void draw_ship(Image& image, int left, int top) {
    for (int i = 0; i < ship_width * ship_height; ++i) {
        const char cell = urhajokepe2[std::size_t(i)];
        if (cell != '0') {
            image.at(left + i % ship_width, top + i / ship_width) = cell == '2' ? flame : white;
        }
    }
}

static_assert(ship_left + ship_width < icon_tile - 1 && ship_top + ship_height < icon_tile - 1,
              "the ship stands whole inside the rim");

}  // namespace

Image icon_drawing(const Picture& mine) {
    Image image{icon_tile, icon_tile,
                std::vector<Rgba>(std::size_t(icon_tile) * std::size_t(icon_tile))};
    draw_tile(image);
    for (const Star& star : stars) {
        draw_star(image, star);
    }
    draw_mine(image, mine, std::max(1, mine_right - mine.width), mine_top);
    draw_ship(image, ship_left, ship_top);
    return image;
}

namespace {

// How much of source pixel `s` (of `from`) falls in target pixel `t` (of
// `to`), in units of 1 / (from * to) of the whole side.
int overlap(int s, int t, int from, int to) {
    const int begin = std::max(s * to, t * from);
    const int end = std::min((s + 1) * to, (t + 1) * from);
    return std::max(0, end - begin);
}

std::uint8_t rounded(std::uint64_t sum, std::uint64_t total) {
    return std::uint8_t((sum + total / 2) / total);
}

Rgba area_average(const Image& drawing, int tx, int ty, int size) {
    const int fx = drawing.width;
    const int fy = drawing.height;
    std::uint64_t alpha = 0;
    std::uint64_t r = 0, g = 0, b = 0;
    for (int sy = ty * fy / size; sy < fy && sy * size < (ty + 1) * fy; ++sy) {
        for (int sx = tx * fx / size; sx < fx && sx * size < (tx + 1) * fx; ++sx) {
            const Rgba& p = drawing.at(sx, sy);
            const std::uint64_t w = std::uint64_t(overlap(sx, tx, fx, size)) *
                                    std::uint64_t(overlap(sy, ty, fy, size)) * p.a;
            alpha += w;
            r += w * p.r;
            g += w * p.g;
            b += w * p.b;
        }
    }
    if (alpha == 0) {
        return {};
    }
    const std::uint64_t area = std::uint64_t(fx) * std::uint64_t(fy);
    return {rounded(r, alpha), rounded(g, alpha), rounded(b, alpha), rounded(alpha, area)};
}

void put_png_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void png_failed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

// libpng gives up by jumping back here; nothing in this frame owns memory
// that the jump would leak.
bool write_png(std::vector<std::uint8_t>& out, const std::vector<png_bytep>& rows, int width,
               int height) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, put_png_bytes, nullptr);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, const_cast<png_bytepp>(rows.data()));
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string hex_colour(const Rgba& p) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", p.r, p.g, p.b);
    return text;
}

}  // namespace

Image icon_image(const Picture& mine, int size) {
    return scale_image(icon_drawing(mine), size);
}

Image scale_image(const Image& drawing, int size) {
    Image out{size, size, std::vector<Rgba>(std::size_t(size) * std::size_t(size))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            out.at(x, y) = area_average(drawing, x, y, size);
        }
    }
    return out;
}

std::vector<std::uint8_t> encode_png(const Image& image) {
    std::vector<std::uint8_t> bytes;
    for (const Rgba& p : image.pixels) {
        bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
    }
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(bytes.data() + std::size_t(y) * std::size_t(image.width) * 4);
    }
    std::vector<std::uint8_t> out;
    if (!write_png(out, rows, image.width, image.height)) {
        out.clear();
    }
    return out;
}

std::vector<std::uint8_t> encode_bmp_rgba(const Image& image) {
    const std::uint32_t image_bytes = std::uint32_t(image.width) * std::uint32_t(image.height) * 4;
    ByteWriter out;
    // A version 4 header (108 bytes), BI_BITFIELDS: the masks follow.
    bmp_headers(out, image.width, image.height, 32, 3, 108, image_bytes);
    out.u32(0x00FF0000);  // red, green, blue and alpha masks
    out.u32(0x0000FF00);
    out.u32(0x000000FF);
    out.u32(0xFF000000);
    out.text("BGRs");    // LCS_sRGB, stored little-endian
    out.zeros(36 + 12);  // no end points, no gamma: sRGB has its own
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.at(x, y);
            out.u8(p.b);
            out.u8(p.g);
            out.u8(p.r);
            out.u8(p.a);
        }
    }
    return out.take();
}

std::string encode_svg(const Image& image) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(image.width) +
           "\" height=\"" + std::to_string(image.height) + "\" viewBox=\"0 0 " +
           std::to_string(image.width) + " " + std::to_string(image.height) +
           "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width;) {
            const Rgba& p = image.at(x, y);
            int end = x + 1;
            while (end < image.width && image.at(end, y) == p) {
                ++end;
            }
            if (p.a != 0) {
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       hex_colour(p) + "\"/>\n";
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace assetgen
