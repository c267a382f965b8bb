// What the game relies on in its bitmaps and wave files, checked on the
// committed files themselves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "game/fajtak.h"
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

// A file of the game's by the name of its source: "ufo.bmp" is made from ufo.txt.
std::string stem(std::string_view file) {
    return std::string(file.substr(0, file.rfind('.')));
}

struct PictureCase {
    std::string name;
    std::string_view shows;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// Every bitmap the game loads.
std::vector<PictureCase> pictures() {
    std::vector<PictureCase> all;
    for (const Kepfajl& f : kepfajlok) {
        all.push_back({stem(f.fajl), f.szerepe});
    }
    return all;
}

// Sizes in the scale of the 30 x 15 ship.
const std::map<std::string, std::pair<Range, Range>> picture_sizes = {
    {"akna", {{12, 16}, {12, 16}}},           {"pluszelet", {{14, 18}, {14, 18}}},
    {"pluszuzemanyag", {{12, 18}, {12, 18}}}, {"ufo", {{30, 40}, {14, 20}}},
    {"aknazoufo1", {{36, 44}, {18, 24}}},     {"aknazoufo2", {{36, 44}, {18, 24}}},
    {"meduza1", {{20, 28}, {22, 30}}},        {"meduza2", {{20, 28}, {22, 30}}},
};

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
    const auto sizes = picture_sizes.find(c.name);
    ASSERT_NE(sizes, picture_sizes.end()) << c.name << " (" << c.shows << ") has no size to keep";
    const auto [width, height] = sizes->second;
    Picture p = source_picture(c.name);
    EXPECT_GE(p.width, width.low);
    EXPECT_LE(p.width, width.high);
    EXPECT_GE(p.height, height.low);
    EXPECT_LE(p.height, height.high);
}

INSTANTIATE_TEST_SUITE_P(All, BitmapFile, testing::ValuesIn(pictures()),
                         [](const auto& info) { return info.param.name; });

// The file an image is loaded from.
std::string_view file_of(const Kepespar& image) {
    for (const Kepfajl& f : kepfajlok) {
        if (f.helye.kep == image.kep) {
            return f.fajl;
        }
    }
    return {};
}

// The frames of one animation: an enemy kind's two images, which the game
// draws at the first one's size, the box being that size too; every other
// bitmap is a picture of its own.
std::vector<std::vector<std::string>> animations() {
    std::vector<std::vector<std::string>> all;
    std::set<std::string_view> framed;
    for (const Ellensegleiras& kind : ellensegfajtak) {
        const std::string_view first = file_of(kind.elsokep);
        const std::string_view second = file_of(kind.masodikkep);
        all.push_back({stem(first)});
        if (second != first) {
            all.back().push_back(stem(second));
        }
        framed.insert({first, second});
    }
    for (const Kepfajl& f : kepfajlok) {
        if (!framed.contains(f.fajl)) {
            all.push_back({stem(f.fajl)});
        }
    }
    return all;
}

TEST(BitmapFrames, AnimatedKindsHaveFramesOfOneSize) {
    for (const auto& frames : animations()) {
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
    for (const auto& frames : animations()) {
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

// Every sound the game plays.
std::vector<std::string> waves() {
    std::vector<std::string> all;
    for (const Hang& h : hangok) {
        all.push_back(stem(h.fajl));
    }
    return all;
}

// How long each one lasts, in milliseconds: long enough to hear, short
// enough not to be cut off by the next.
const std::map<std::string, Range> wave_lengths = {
    {"loveshang", {150, 250}},
    {"utkozeshang", {400, 600}},
    {"placcshang", {200, 350}},
    {"felveszhang", {200, 300}},
};

class WaveFile : public testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        bytes_ = read_bytes(assets_dir / (GetParam() + ".wav"));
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
    const auto length = wave_lengths.find(GetParam());
    ASSERT_NE(length, wave_lengths.end()) << GetParam() << " has no length to keep";
    double ms = 1000.0 * double(samples().size()) / rate;
    EXPECT_GE(ms, length->second.low);
    EXPECT_LE(ms, length->second.high);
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

INSTANTIATE_TEST_SUITE_P(All, WaveFile, testing::ValuesIn(waves()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace assettest
