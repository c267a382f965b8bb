// The program's icon: each size from the one drawing, sharp at whole
// multiples, drawn afresh at 48 and averaged below, and the files read back
// as what was drawn, through readers that are not ours (libpng's, and SDL's
// for the window's copy).
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <optional>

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
    for (int size : {32, 64, 128, 256}) {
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
    const Image s = assetgen::scale_image(d, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Rgba* four[] = {&d.at(2 * x, 2 * y), &d.at(2 * x + 1, 2 * y),
                                  &d.at(2 * x, 2 * y + 1), &d.at(2 * x + 1, 2 * y + 1)};
            int alpha = 0, red = 0;
            for (const Rgba* p : four) {
                alpha += p->a;
                red += p->a * p->r;
            }
            const Rgba got = s.at(x, y);
            ASSERT_EQ(got.a, (alpha + 2) / 4) << x << "," << y;
            if (alpha > 0) {
                ASSERT_EQ(got.r, (red + alpha / 2) / alpha) << x << "," << y;
            }
        }
    }
}

// 48 is no whole multiple of the drawing: it is drawn at its own size, every
// pixel of the ship, the mine and the stars whole and none blended, rather
// than stretched by one and a half.
TEST(Icon, FortyEightIsDrawnAtItsOwnSize) {
    const Image d = drawing();
    const Image m = assetgen::icon_image(mine(), 48);
    ASSERT_EQ(m.width, 48);
    EXPECT_EQ(m.at(0, 0).a, 0);
    EXPECT_EQ(m.at(24, 24).a, 255);
    for (const Rgba& p : m.pixels) {
        ASSERT_TRUE(p.a == 0 || (p.a == 255 && count(d, p) > 0))
            << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a);
    }
    // The ship's white and flame and the stars' white and yellow, pixel for
    // pixel as many as in the drawing.
    for (const Rgba colour : {Rgba{0xFF, 0xFF, 0xFF, 0xFF}, Rgba{0xFF, 0xF2, 0x00, 0xFF},
                              Rgba{0xFF, 0xFF, 0x00, 0xFF}}) {
        EXPECT_EQ(count(m, colour), count(d, colour)) << int(colour.b);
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
