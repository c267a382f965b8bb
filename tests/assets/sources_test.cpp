// The readers of the sources and the encoders, on small fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/assets/picture.h"
#include "tools/assets/sound.h"

namespace assetgen {
namespace {

// A source the parser has to refuse, with words its error has to contain. Both refusal tests below
// share this shape.
struct BadSource {
    const char* text;
    const char* error;
};

TEST(PictureSource, ReadsPaletteAndRows) {
    std::string error;
    // The rows are .r. and rr., and at takes the column first, so (2, 1) is the dot that ends the
    // second row. The notes after # on a palette line and on a pixel row must not become part of
    // either.
    auto p = parse_picture(
        "# a comment\npalette\n.  key    background\nr  FF0000 red  # a note\n"
        "pixels\n.r.  # a comment after a row\nrr.\n",
        error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->at(0, 0), key_colour);
    EXPECT_EQ(p->at(1, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(p->at(1, 1), (Rgb{255, 0, 0}));
    EXPECT_EQ(p->at(2, 1), key_colour);
}

TEST(PictureSource, RefusesWhatItCannotMean) {
    const BadSource cases[] = {
        {"palette\n. key\npixels\n..\n...\n", "line 5: this row is 3 pixels wide, not 2"},
        {"palette\n. key\npixels\n.x\n", "line 4: the palette has no 'x'"},
        {"palette\n. key\n. 102030\npixels\n.\n", "line 3: the character '.' is named twice"},
        {"palette\nk 3f48cc\npixels\nk\n", "line 2: this colour is the key colour"},
        {"palette\nk 3f48cg\npixels\nk\n", "line 2: a colour is written rrggbb"},
        {"palette\nkk 000000\npixels\nkk\n", "line 2: a palette entry starts with one character"},
        {"palette\nk\npixels\nk\n", "line 2: a palette entry needs a colour"},
        {".x\n", "line 1: expected palette or pixels"},
        {"palette\n. key\npixels\n", "the picture has no pixel rows"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_picture(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\ngave: " << error;
    }
}

// Three pixels wide: each 9-byte row is padded to 12, and the bottom row
// comes first.
TEST(PictureSource, EncodesBottomUpPaddedRows) {
    // All eighteen channel values differ, so a swapped row, column or channel shows up in the
    // comparison below.
    Picture p{3, 2, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}};
    auto b = encode_bmp(p);
    // The headers take 54 bytes, and two rows of 12 bytes make the other 24.
    ASSERT_EQ(b.size(), 54u + 24u);
    // Each pixel is stored blue first: {10, 11, 12}, which opens the bottom row, becomes 12, 11,
    // 10.
    const std::uint8_t pixels[] = {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0,
                                   3,  2,  1,  6,  5,  4,  9,  8,  7,  0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(pixels), std::end(pixels), b.begin() + 54));
    EXPECT_EQ(b[18], 3);  // width
    EXPECT_EQ(b[22], 2);  // height, positive
}

TEST(SoundRecipe, RefusesWhatItCannotMean) {
    const BadSource cases[] = {
        {"volume 3\n", "line 1: unknown setting volume before the first layer"},
        {"layer organ\n", "line 1: unknown waveform organ"},
        {"layer sine\npitch 0:440\nenvelope 0:0 50:100 40:0\n",
         "line 3: points start at 0 ms and go forward in time"},
        {"layer sine\npitch 10:440\nenvelope 0:0 50:0\n", "line 2: points start at 0 ms"},
        {"layer sine\npitch 0:20000\nenvelope 0:0 50:0\n", "line 2: 20000 is outside 1..11025"},
        {"layer sine\npitch 0:440\nenvelope 0:0 50:1e2\n", "line 3: not a whole number: 1e2"},
        {"layer sine\npitch 0:440\nenvelope 0:0 50\n", "line 3: a point is written MS:VALUE"},
        {"layer sine\npitch 0:440\nwobble 5\nenvelope 0:0 50:0\n", "line 3: expected 2 number(s)"},
        {"layer sine\npitch 0:440\nenvelope 0:0 50:0\nlayer noise\n",
         "line 4: the layer needs an envelope"},
        {"layer sine\nenvelope 0:0 50:100 100:0\n", "line 1: the layer needs a pitch"},
        {"peak 70\n", "the recipe has no layer"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_recipe(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << "\ngave: " << error;
    }
}

TEST(SoundRecipe, RefusesEndlessLayers) {
    std::string text;
    for (int i = 0; i < 65; ++i) {
        text += "layer sine\npitch 0:440\nenvelope 0:0 10:100 20:0\n";
    }
    std::string error;
    EXPECT_FALSE(parse_recipe(text, error));
    EXPECT_NE(error.find("line 193: a recipe has at most 64 layers"), std::string::npos) << error;
}

// 100 ms of 1 kHz: its length, its peak, and its pitch counted in zero
// crossings.
TEST(SoundRecipe, RendersTheToneItNames) {
    std::string error;
    auto recipe =
        parse_recipe("peak 50\nlayer sine\npitch 0:1000\nenvelope 0:100 100:100\n", error);
    ASSERT_TRUE(recipe) << error;
    auto s = render(*recipe);
    // 100 ms at 22050 samples a second.
    ASSERT_EQ(s.size(), 2205u);
    int peak = 0, crossings = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::abs(int(s[i])));
        // Zero counts as positive here, so a sample that lands on zero cannot make one crossing
        // count twice. 1000 Hz over 0.1 s is 100 turns of two crossings each, hence 200; the
        // margin of 2 leaves room for the two ends.
        if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) {
            ++crossings;
        }
    }
    EXPECT_EQ(peak, 16383);  // 50 % of 32767
    EXPECT_NEAR(crossings, 200, 2);
    EXPECT_EQ(s.front(), 0);
    // The envelope is still full at the end, where a 1 kHz wave would not be at zero by itself, so
    // this holds render to ending in silence.
    EXPECT_EQ(s.back(), 0);
}

TEST(SoundRecipe, SameRecipeSameSamplesNoiseSeedsDiffer) {
    std::string error;
    auto a = parse_recipe("layer noise\nenvelope 0:100 50:100\n", error);
    // The first recipe names no seed, so this also requires that leaving it out does not mean seed
    // 2.
    auto b = parse_recipe("layer noise\nseed 2\nenvelope 0:100 50:100\n", error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(render(*a), render(*a));
    EXPECT_NE(render(*a), render(*b));
}

// The integer sine within half a percent of the real one, round a whole turn.
TEST(SoundRecipe, IntegerSineFollowsTheSine) {
    for (std::uint64_t i = 0; i < 4096; ++i) {
        // The phase covers a whole turn in 32 bits: 4096 steps of 2^20 make 2^32, and i = 1024
        // gives 2^30, a quarter turn. The last step, 4095, still fits without wrapping.
        std::uint32_t phase = std::uint32_t(i << 20);
        double want = std::sin(2 * std::numbers::pi * double(i) / 4096) * 32767;
        EXPECT_NEAR(sine_q15(phase), want, 0.005 * 32768) << "phase " << phase;
    }
}

}  // namespace
}  // namespace assetgen
