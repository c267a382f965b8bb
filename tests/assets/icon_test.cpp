// The program's icon: one drawing with every piece whole, each size that
// drawing, sharp at whole multiples and averaged below, and the files read
// back as what was drawn, through readers that are not ours (libpng's, and
// SDL's for the window's copy).
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <optional>

#include "gfx/pixelkepek.h"
#include "tests/assets/test_files.h"
#include "tools/assets/icon.h"
#include "tools/assets/picture.h"

namespace assettest {
namespace {

using assetgen::Image;
using assetgen::Rgba;

assetgen::Picture mine() {
    std::string error;
    auto mine = assetgen::parse_picture(read_text(sources_dir / "pictures" / "akna.txt"), error);
    EXPECT_TRUE(mine) << error;
    return mine ? *mine : assetgen::Picture{1, 1, {assetgen::key_colour}};
}

Image drawing() {
    return assetgen::icon_drawing(mine());
}

int count(const Image& image, const Rgba& colour) {
    return int(std::count(image.pixels.begin(), image.pixels.end(), colour));
}

std::optional<Image> decode_png(const std::vector<std::uint8_t>& bytes) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image{int(png.width), int(png.height), std::vector<Rgba>(png.width * png.height)};
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    return image;
}

TEST(Icon, WholeMultiplesRepeatEveryPixel) {
    const Image d = drawing();
    ASSERT_EQ(d.width, assetgen::icon_tile);
    for (int size : {64, 128, 256}) {
        SCOPED_TRACE(size);
        const Image s = assetgen::scale_image(d, size);
        const int k = size / d.width;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                ASSERT_EQ(s.at(x, y), d.at(x / k, y / k)) << x << "," << y;
            }
        }
    }
}

// Below the drawing's size each pixel is the mean of the ones it covers,
// colour weighted by coverage, so the transparent corners blend no black in.
TEST(Icon, SmallerSizesAverage) {
    const Image d = drawing();
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        const Image s = assetgen::scale_image(d, size);
        const int k = d.width / size;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                int alpha = 0, red = 0;
                for (int i = 0; i < k * k; ++i) {
                    const Rgba& p = d.at(k * x + i % k, k * y + i / k);
                    alpha += p.a;
                    red += p.a * p.r;
                }
                const Rgba got = s.at(x, y);
                ASSERT_EQ(got.a, (alpha + k * k / 2) / (k * k)) << x << "," << y;
                if (alpha > 0) {
                    ASSERT_EQ(got.r, (red + alpha / 2) / alpha) << x << "," << y;
                }
            }
        }
    }
}

// The ship and the mine stand whole in the drawing, every pixel of them
// inside the tile's rim: none is cut off at its edge.
TEST(Icon, EveryPieceIsWholeInsideTheRim) {
    const Image d = drawing();
    const int last = d.width - 1;
    const Rgba sky{0x00, 0x00, 0x00, 0xFF};
    const Rgba rim = d.at(last / 2, 0);
    for (int i = 0; i <= last; ++i) {
        for (const Rgba& p : {d.at(i, 1), d.at(i, last - 1), d.at(1, i), d.at(last - 1, i)}) {
            ASSERT_TRUE(p.a == 0 || p == sky || p == rim) << "next to the rim at " << i;
        }
    }
    const auto cells = [](char c) {
        return int(std::count(urhajokepe2.begin(), urhajokepe2.end(), c));
    };
    EXPECT_EQ(count(d, Rgba{0xFF, 0xF2, 0x00, 0xFF}), cells('2'));  // the flame
    EXPECT_GE(count(d, Rgba{0xFF, 0xFF, 0xFF, 0xFF}), cells('1'));  // the hull, and stars
    const assetgen::Picture m = mine();
    for (const assetgen::Rgb& c : m.pixels) {
        if (!(c == assetgen::key_colour)) {
            EXPECT_EQ(count(d, Rgba{c.r, c.g, c.b, 0xFF}),
                      int(std::count(m.pixels.begin(), m.pixels.end(), c)))
                << int(c.r) << "," << int(c.g) << "," << int(c.b);
        }
    }
}

TEST(Icon, FilesReadBackAsDrawn) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const auto read =
            decode_png(read_bytes(icons_dir / ("mirvanto-" + std::to_string(size) + ".png")));
        ASSERT_TRUE(read);
        const Image want = assetgen::icon_image(mine(), size);
        EXPECT_EQ(read->width, size);
        EXPECT_TRUE(read->pixels == want.pixels);
    }
}

TEST(Icon, WindowCopyReadsWithItsAlphaThroughSdl) {
    const auto bytes = read_bytes(icons_dir / "mirvanto-64.bmp");
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    ASSERT_NE(loaded, nullptr) << SDL_GetError();
    // R, G, B, A as bytes on every machine, as Rgba reads them (ABGR8888 is
    // that only where the byte order is little-endian).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    const Image want = assetgen::scale_image(drawing(), 64);
    ASSERT_EQ(rgba->w, 64);
    ASSERT_EQ(rgba->h, 64);
    for (int y = 0; y < 64; ++y) {
        const auto* row = static_cast<const Rgba*>(rgba->pixels) + y * rgba->pitch / 4;
        for (int x = 0; x < 64; ++x) {
            const Rgba w = want.at(x, y);
            // A clear pixel's colour means nothing.
            EXPECT_TRUE(row[x] == w || (w.a == 0 && row[x].a == 0)) << x << "," << y;
        }
    }
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace assettest
