// What the game relies on in its bitmaps and wave files, checked on the
// committed files themselves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "tests/assets/test_files.h"
#include "tools/assets/picture.h"

namespace assettest {
namespace {

using assetgen::key_colour;
using assetgen::Picture;
using assetgen::Rgb;

struct Range {
    int low, high;
};

struct PictureCase {
    const char* name;
    Range width, height;
};

// Sizes in the scale of the 30 x 15 ship.
const PictureCase pictures[] = {
    {"akna", {12, 16}, {12, 16}},           {"pluszelet", {14, 18}, {14, 18}},
    {"pluszuzemanyag", {12, 18}, {12, 18}}, {"ufo", {30, 40}, {14, 20}},
    {"aknazoufo1", {36, 44}, {18, 24}},     {"aknazoufo2", {36, 44}, {18, 24}},
    {"meduza1", {20, 28}, {22, 30}},        {"meduza2", {20, 28}, {22, 30}},
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// A reader that is not ours: SDL's, the one the game's loader is built on.
std::optional<Picture> decode_with_sdl(const std::vector<std::uint8_t>& bytes) {
    SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!loaded) {
        return std::nullopt;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        return std::nullopt;
    }
    Picture p{rgb->w, rgb->h, {}};
    for (int y = 0; y < rgb->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgb->pixels) + std::ptrdiff_t(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) {
            p.pixels.push_back(
                Rgb{std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8), std::uint8_t(row[x])});
        }
    }
    SDL_FreeSurface(rgb);
    return p;
}

Picture source_picture(const std::string& name) {
    std::string error;
    auto p = assetgen::parse_picture(read_text(sources_dir / "pictures" / (name + ".txt")), error);
    EXPECT_TRUE(p) << name << ": " << error;
    return p ? *p : Picture{};
}

class BitmapFile : public testing::TestWithParam<PictureCase> {};

TEST_P(BitmapFile, IsAPlainBottomUp24BitBitmapOfItsSource) {
    const auto& c = GetParam();
    auto bytes = read_bytes(assets_dir / (std::string(c.name) + ".bmp"));
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    std::uint32_t width = le32(bytes, 18), height = le32(bytes, 22);
    std::uint32_t row = (width * 3 + 3) / 4 * 4;
    EXPECT_EQ(le32(bytes, 2), bytes.size());
    EXPECT_EQ(le32(bytes, 10), 54u);  // pixels right after the headers
    EXPECT_EQ(le32(bytes, 14), 40u);  // the common info header
    EXPECT_LT(height, 0x80000000u);   // positive: rows run bottom-up
    EXPECT_EQ(le16(bytes, 26), 1u);
    EXPECT_EQ(le16(bytes, 28), 24u);
    EXPECT_EQ(le32(bytes, 30), 0u);  // BI_RGB
    EXPECT_EQ(le32(bytes, 34), row * height);
    EXPECT_EQ(bytes.size(), 54 + row * height);

    auto decoded = decode_with_sdl(bytes);
    ASSERT_TRUE(decoded) << SDL_GetError();
    Picture source = source_picture(c.name);
    EXPECT_EQ(decoded->width, source.width);
    EXPECT_EQ(decoded->height, source.height);
    EXPECT_TRUE(decoded->pixels == source.pixels) << "the file does not show its source";
}

TEST_P(BitmapFile, SizeIsInScale) {
    const auto& c = GetParam();
    Picture p = source_picture(c.name);
    EXPECT_GE(p.width, c.width.low);
    EXPECT_LE(p.width, c.width.high);
    EXPECT_GE(p.height, c.height.low);
    EXPECT_LE(p.height, c.height.high);
}

INSTANTIATE_TEST_SUITE_P(All, BitmapFile, testing::ValuesIn(pictures),
                         [](const auto& info) { return std::string(info.param.name); });

// The frames of one animation, and the files whose frames they are: the game
// draws the second at the first one's size, and the box is that size too.
const std::vector<std::vector<std::string>> kinds = {
    {"akna"},
    {"pluszelet"},
    {"pluszuzemanyag"},
    {"ufo"},
    {"aknazoufo1", "aknazoufo2"},
    {"meduza1", "meduza2"},
};

TEST(BitmapFrames, AnimatedKindsHaveFramesOfOneSize) {
    for (const auto& frames : kinds) {
        Picture first = source_picture(frames[0]);
        for (const auto& name : frames) {
            Picture p = source_picture(name);
            EXPECT_EQ(p.width, first.width) << name;
            EXPECT_EQ(p.height, first.height) << name;
        }
    }
}

// The key colour shows the scene at the corners, and the drawing reaches
// every edge in some frame, so that the collision box is the visible size.
TEST(BitmapFrames, KeyColourSurroundsATightDrawing) {
    for (const auto& frames : kinds) {
        std::vector<Picture> ps;
        for (const auto& name : frames) {
            ps.push_back(source_picture(name));
        }
        int w = ps[0].width, h = ps[0].height;
        auto opaque = [&](int x, int y) {
            return std::any_of(ps.begin(), ps.end(),
                               [&](const Picture& p) { return !(p.at(x, y) == key_colour); });
        };
        auto edge_drawn = [&](int x0, int y0, int dx, int dy, int n) {
            for (int i = 0; i < n; ++i) {
                if (opaque(x0 + i * dx, y0 + i * dy)) {
                    return true;
                }
            }
            return false;
        };
        const std::string& name = frames[0];
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            EXPECT_FALSE(opaque(x, y)) << name << " corner " << x << "," << y;
        }
        EXPECT_TRUE(edge_drawn(0, 0, 1, 0, w)) << name << ": top row empty";
        EXPECT_TRUE(edge_drawn(0, h - 1, 1, 0, w)) << name << ": bottom row empty";
        EXPECT_TRUE(edge_drawn(0, 0, 0, 1, h)) << name << ": left column empty";
        EXPECT_TRUE(edge_drawn(w - 1, 0, 0, 1, h)) << name << ": right column empty";
    }
}

struct WaveCase {
    const char* name;
    int shortest_ms, longest_ms;
};

const WaveCase waves[] = {
    {"loveshang", 150, 250},
    {"utkozeshang", 400, 600},
    {"placcshang", 200, 350},
    {"felveszhang", 200, 300},
};

void PrintTo(const WaveCase& c, std::ostream* os) {
    *os << c.name;
}

class WaveFile : public testing::TestWithParam<WaveCase> {
  protected:
    void SetUp() override {
        bytes_ = read_bytes(assets_dir / (std::string(GetParam().name) + ".wav"));
        ASSERT_GE(bytes_.size(), 44u);
    }
    std::vector<std::int16_t> samples() const {
        std::vector<std::int16_t> s;
        for (std::size_t i = 44; i + 1 < bytes_.size(); i += 2) {
            s.push_back(static_cast<std::int16_t>(le16(bytes_, i)));
        }
        return s;
    }
    std::vector<std::uint8_t> bytes_;
};

TEST_P(WaveFile, IsShortSixteenBitMonoPcm) {
    EXPECT_EQ(tag(bytes_, 0), "RIFF");
    EXPECT_EQ(le32(bytes_, 4), bytes_.size() - 8);
    EXPECT_EQ(tag(bytes_, 8), "WAVE");
    EXPECT_EQ(tag(bytes_, 12), "fmt ");
    EXPECT_EQ(le32(bytes_, 16), 16u);
    EXPECT_EQ(le16(bytes_, 20), 1u);  // PCM
    EXPECT_EQ(le16(bytes_, 22), 1u);  // mono
    std::uint32_t rate = le32(bytes_, 24);
    EXPECT_EQ(le32(bytes_, 28), rate * 2);
    EXPECT_EQ(le16(bytes_, 32), 2u);
    EXPECT_EQ(le16(bytes_, 34), 16u);
    EXPECT_EQ(tag(bytes_, 36), "data");
    EXPECT_EQ(le32(bytes_, 40), bytes_.size() - 44);

    ASSERT_GT(rate, 0u);
    double ms = 1000.0 * double(samples().size()) / rate;
    EXPECT_GE(ms, GetParam().shortest_ms);
    EXPECT_LE(ms, GetParam().longest_ms);
    EXPECT_LT(ms, 1000);
}

// Loud enough to hear, below -3 dBFS, centred on zero, and faded at both ends
// so that starting or cutting it does not click.
TEST_P(WaveFile, HasHeadroomAndFades) {
    auto s = samples();
    ASSERT_GT(s.size(), 1000u);
    int peak = 0;
    double sum = 0;
    for (auto v : s) {
        peak = std::max(peak, std::abs(int(v)));
        sum += v;
    }
    EXPECT_LE(peak, 23197);
    EXPECT_GE(peak, 16384);
    EXPECT_LT(std::abs(sum / double(s.size())), 0.01 * 32768) << "an offset from zero";
    EXPECT_EQ(s.front(), 0);
    EXPECT_EQ(s.back(), 0);
    std::size_t edge = le32(bytes_, 24) / 1000;  // 1 ms
    for (std::size_t i = 0; i < edge; ++i) {
        EXPECT_LE(std::abs(int(s[i])), peak / 2) << "sample " << i;
        EXPECT_LE(std::abs(int(s[s.size() - 1 - i])), peak / 10) << "sample from the end " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(All, WaveFile, testing::ValuesIn(waves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace assettest
