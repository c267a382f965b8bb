/*
 * Checks how BMP bytes become a bitmap or a reason for refusal, and how an image is chosen between
 * a file on disk and a built-in copy. The files are described as a BmpLayout, turned into bytes in
 * memory and, for the refusals, damaged afterwards. decode_bmp is tested on those bytes directly;
 * load_image is tested on files written to a scratch directory, with a table of built-in copies to
 * fall back on. Both count pixels against a limit, which load_image keeps in an ImageBudget shared
 * by successive calls. What went wrong is compared as text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/base/program_name.h"
#include "platform/gdi/image.h"
#include "tests/gdi/picture.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

using gdi_test::Picture;
using testsupport::BmpLayout;

// The first five are the palette that paletted() writes, in index order. 'y' has three different
// channels, so a mix-up in their order shows.
const gdi_test::Palette colours{{'k', 0x3F48CC}, {'r', 0xFF0000}, {'g', 0x00FF00}, {'b', 0x0000FF},
                                {'w', 0xFFFFFF}, {'.', 0x000000}, {'y', 0x102030}};

// Every depth and header the loader takes, each a 3 x 2 picture.
struct DecodeCase {
    // The layout lists its pixels from the top row down, whichever way the file stores them: the
    // 24-bit cases with heights 2 and -2 share one list and one picture.
    const char* name;
    BmpLayout layout;
    Picture expected;
};

// Printed by name: as bytes, a case would also show its pointers and
// padding, which change from build to build, in the tests' names.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

// Describes a 3 x 2 image whose pixels are palette indices: 0 to 4 give k, r, g, b and w. The
// run-length cases pass no pixels and fill in rle instead.
BmpLayout paletted(int bpp, std::vector<std::uint32_t> pixels, int header = 40) {
    BmpLayout s;
    s.bpp = bpp;
    s.width = 3;
    s.height = 2;
    s.header_size = header;
    s.palette = {0x3F48CC, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // One bit can name just two colours, and a longer palette is refused, as the palette_too_big
    // case shows.
    if (bpp == 1) {
        s.palette.resize(2);
    }
    if (header == 12) {
        s.palette.resize(std::size_t(1) << bpp);  // the old header has no colour count
    }
    s.pixels = std::move(pixels);
    return s;
}

// The pixels are values as the file stores them, so their meaning depends on bpp and on any masks.
// A negative height asks for rows stored from the top down.
BmpLayout direct(int bpp, std::vector<std::uint32_t> pixels, int height = 2, int header = 40) {
    BmpLayout s;
    s.bpp = bpp;
    s.width = 3;
    s.height = height;
    s.header_size = header;
    s.pixels = std::move(pixels);
    return s;
}

// Compression 3 says that the masks, in the order red, green, blue, tell which bits hold each
// channel. With 0xF800, 0x07E0 and 0x001F, the value 0x07E0 is pure green; without masks 16 bits
// are read as 5-5-5.
BmpLayout with_masks(BmpLayout s, std::vector<std::uint32_t> masks) {
    s.compression = 3;
    s.masks = std::move(masks);
    return s;
}

// A zero count starts an escape: 0 0 ends the line, 0 1 ends the bitmap, and 0 3 announces three
// literal indices. Those are padded to an even length, hence the extra 0 after 1 4 0. The picture
// is "rwk" above "ggg".
BmpLayout rle8() {
    BmpLayout s = paletted(8, {});
    s.compression = 1;
    // Bottom row first: a run of three 2s; then, absolute, 1 4 0.
    s.rle = {3, 2, 0, 0, 0, 3, 1, 4, 0, 0, 0, 1};
    return s;
}

// Each byte after a count holds two indices, the high half first, so 3, 0x31 gives 3 1 3, or
// "brb", in the bottom row, and 3, 0x44 gives "www" above it.
BmpLayout rle4() {
    BmpLayout s = paletted(4, {});
    s.compression = 2;
    // A run of three alternating 3 and 1; then the end of the line, a run of
    // 4s, and the end of the bitmap.
    s.rle = {3, 0x31, 0, 0, 3, 0x44, 0, 1};
    return s;
}

const DecodeCase decode_cases[] = {
    {"one_bit", paletted(1, {0, 1, 0, 1, 1, 0}), {"krk", "rrk"}},
    {"four_bits", paletted(4, {0, 1, 2, 3, 4, 0}), {"krg", "bwk"}},
    {"four_bits_rle", rle4(), {"www", "brb"}},
    {"eight_bits", paletted(8, {4, 3, 2, 1, 0, 4}), {"wbg", "rkw"}},
    {"eight_bits_rle", rle8(), {"rwk", "ggg"}},
    {"eight_bits_old_header", paletted(8, {4, 3, 2, 1, 0, 4}, 12), {"wbg", "rkw"}},
    {"sixteen_bits_555", direct(16, {0x7C00, 0x03E0, 0x001F, 0x7FFF, 0, 0x7C00}), {"rgb", "w.r"}},
    {"sixteen_bits_565",
     with_masks(direct(16, {0xF800, 0x07E0, 0x001F, 0xFFFF, 0, 0xF800}), {0xF800, 0x07E0, 0x001F}),
     {"rgb", "w.r"}},
    {"twenty_four_bits",
     direct(24, {0x3F48CC, 0x102030, 0, 0xFF0000, 0x00FF00, 0x0000FF}),
     {"ky.", "rgb"}},
    {"twenty_four_bits_top_down",
     direct(24, {0x3F48CC, 0x102030, 0, 0xFF0000, 0x00FF00, 0x0000FF}, -2),
     {"ky.", "rgb"}},
    {"twenty_four_bits_old_header",
     direct(24, {0x3F48CC, 0x102030, 0, 0xFF0000, 0x00FF00, 0x0000FF}, 2, 12),
     {"ky.", "rgb"}},
    // The fourth byte is not part of the colour, whatever it holds.
    {"thirty_two_bits",
     direct(32, {0x003F48CC, 0xFF102030, 0x80000000, 0, 0, 0x120000FF}),
     {"ky.", "..b"}},
    {"thirty_two_bits_masks",
     with_masks(direct(32, {0xCC483F00, 0x30201000, 0, 0x0000FF00, 0x00FF0000, 0xFF000000}),
                {0x0000FF00, 0x00FF0000, 0xFF000000}),
     {"ky.", "rgb"}},
    {"thirty_two_bits_v5_header",
     direct(32, {0x003F48CC, 0xFF102030, 0, 0xFF0000, 0x00FF00, 0x0000FF}, 2, 124),
     {"ky.", "rgb"}},
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheFilesPixels) {
    const gdi::DecodedImage image = gdi::decode_bmp(testsupport::bmp_bytes(GetParam().layout));
    // An assertion, not an expectation, since the next lines dereference the bitmap.
    ASSERT_TRUE(image.bitmap) << image.reason;
    // The result is a colour bitmap at every depth, even for a 1-bit file.
    EXPECT_EQ(image.bitmap->format(), gdi::Format::color);
    EXPECT_EQ(gdi_test::picture_of(*image.bitmap, colours), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, DecodeTest, testing::ValuesIn(decode_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A side of 4096 is the last one accepted; the refusal cases include 4097. The palette is set by
// hand because direct() leaves it alone, and index 1 is red. Reading the last pixel shows that the
// row was decoded to its end.
TEST(Decode, LargestSideIsTaken) {
    BmpLayout s = direct(8, std::vector<std::uint32_t>(4096, 1), 1);
    s.width = 4096;
    s.palette = {0, 0xFF0000};
    const gdi::DecodedImage image = gdi::decode_bmp(testsupport::bmp_bytes(s));
    ASSERT_TRUE(image.bitmap) << image.reason;
    EXPECT_EQ(image.bitmap->width(), 4096);
    EXPECT_EQ(image.bitmap->pixel(4095, 0), 0xFF0000u);
}

// Each refusal, from a sound 24-bit file damaged in one place.
using Bytes = std::vector<unsigned char>;

// Two rows of 9 colour bytes, each padded to 12, follow 14 + 40 bytes of headers: 78 bytes in all.
Bytes good() {
    return testsupport::bmp_bytes(direct(24, {1, 2, 3, 4, 5, 6}));
}

// Takes the file by value, so the damage stays in this case's own copy. The default argument is
// evaluated afresh at each call. The damage is a plain function pointer, so a lambda passed here
// cannot capture anything.
Bytes damaged(void (*damage)(Bytes&), Bytes b = good()) {
    damage(b);
    return b;
}

struct RefusalCase {
    const char* name;
    Bytes bytes;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// The offsets count from the start of the file: 10 is where the pixel data begins, 14 the header
// size, 18 the width, 22 the height, 26 the planes, 28 the bits per pixel, 30 the compression and
// 46 the number of colours. Five colours end at 54 + 20 = 74, where the pixels start; claiming six
// moves that end to 78, into the pixels, while claiming 256 moves it past the end of the file.
const RefusalCase refusal_cases[] = {
    {"empty", {}, "empty file"},
    {"one_byte", {'B'}, "truncated"},
    {"png", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a BMP file"},
    {"file_header_only", damaged([](Bytes& b) { b.resize(16); }), "truncated"},
    {"cut_info_header", damaged([](Bytes& b) { b.resize(30); }), "truncated"},
    {"odd_header_size", damaged([](Bytes& b) { testsupport::put32(b, 14, 20); }),
     "unsupported format: header of 20 bytes"},
    {"two_planes", damaged([](Bytes& b) { testsupport::put16(b, 26, 2); }),
     "unsupported format: 2 colour planes"},
    {"two_bits", damaged([](Bytes& b) { testsupport::put16(b, 28, 2); }),
     "unsupported format: 2 bits per pixel"},
    {"zero_bits", damaged([](Bytes& b) { testsupport::put16(b, 28, 0); }),
     "unsupported format: 0 bits per pixel"},
    {"sixty_four_bits", damaged([](Bytes& b) { testsupport::put16(b, 28, 64); }),
     "unsupported format: 64 bits per pixel"},
    {"jpeg", damaged([](Bytes& b) { testsupport::put32(b, 30, 4); }),
     "unsupported format: JPEG compression at 24 bits per pixel"},
    {"rle8_at_24_bits", damaged([](Bytes& b) { testsupport::put32(b, 30, 1); }),
     "unsupported format: RLE8 compression at 24 bits per pixel"},
    {"unknown_compression", damaged([](Bytes& b) { testsupport::put32(b, 30, 99); }),
     "unsupported format: unknown compression at 24 bits per pixel"},
    {"width_zero", damaged([](Bytes& b) { testsupport::put32(b, 18, 0); }), "width 0"},
    {"width_negative", damaged([](Bytes& b) { testsupport::put32(b, 18, std::uint32_t(-3)); }),
     "width -3"},
    {"height_zero", damaged([](Bytes& b) { testsupport::put32(b, 22, 0); }), "height 0"},
    {"too_wide", damaged([](Bytes& b) {
         // The file is far too short for these rows as well, so the expected reason also fixes the
         // order: the size limit is checked before the length of the data.
         testsupport::put32(b, 18, 5000);
         testsupport::put32(b, 22, 20);
     }),
     "too large: 5000 x 20"},
    {"too_tall_top_down", damaged([](Bytes& b) {
         // The sign just gives the row order, so the limit applies to the magnitude and the
         // message shows 4097. The magnitude of the most negative height, 2147483648, does not fit
         // a 32-bit int.
         testsupport::put32(b, 18, 20);
         testsupport::put32(b, 22, std::uint32_t(-4097));
     }),
     "too large: 20 x 4097"},
    {"most_negative_height", damaged([](Bytes& b) { testsupport::put32(b, 22, 0x80000000u); }),
     "too large: 3 x 2147483648"},
    {"rows_cut", damaged([](Bytes& b) { b.pop_back(); }), "truncated"},
    {"rows_claimed", damaged([](Bytes& b) { testsupport::put32(b, 22, 3); }), "truncated"},
    {"offset_into_the_header", damaged([](Bytes& b) { testsupport::put32(b, 10, 40); }),
     "bad pixel data offset"},
    {"offset_past_the_end", damaged([](Bytes& b) { testsupport::put32(b, 10, 4000); }),
     "truncated"},
    {"palette_too_big", testsupport::bmp_bytes([] {
         BmpLayout s = paletted(1, {0, 1, 0, 1, 1, 0});
         // paletted() has cut the palette to two colours, so the third is added back here.
         s.palette.resize(3);
         return s;
     }()),
     "bad palette: 3 colours"},
    {"palette_cut",
     damaged([](Bytes& b) { b.resize(14 + 40 + 10); },
             testsupport::bmp_bytes(paletted(8, std::vector<std::uint32_t>(6, 1)))),
     "truncated"},
    {"palette_runs_into_pixels",
     damaged([](Bytes& b) { testsupport::put32(b, 46, 6); },
             testsupport::bmp_bytes(paletted(8, std::vector<std::uint32_t>(6, 1)))),
     "bad pixel data offset"},
    {"palette_past_the_end",
     damaged([](Bytes& b) { testsupport::put32(b, 46, 256); },
             testsupport::bmp_bytes(paletted(8, std::vector<std::uint32_t>(6, 1)))),
     "truncated"},
    {"odd_masks",
     testsupport::bmp_bytes(
         with_masks(direct(32, {0, 0, 0, 0, 0, 0}), {0x000000F0, 0x0000000F, 0x00FFFF00})),
     "unsupported format: these colour masks"},
    {"masks_cut",
     damaged([](Bytes& b) { b.resize(14 + 40 + 6); },
             testsupport::bmp_bytes(
                 with_masks(direct(16, {0, 0, 0, 0, 0, 0}), {0xF800, 0x07E0, 0x001F}))),
     "truncated"},
    {"top_down_rle",
     damaged([](Bytes& b) { testsupport::put32(b, 22, std::uint32_t(-2)); },
             testsupport::bmp_bytes(rle8())),
     "unsupported format: compressed rows stored top-down"},
    {"rle_without_data",
     damaged([](Bytes& b) { b.resize(14 + 40 + 20); }, testsupport::bmp_bytes(rle8())),
     "truncated"},
};

class RefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheReason) {
    const gdi::DecodedImage image = gdi::decode_bmp(GetParam().bytes);
    EXPECT_FALSE(image.bitmap);
    // The whole text must match, so a file refused for a different fault than the one planted
    // fails the test.
    EXPECT_EQ(image.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Damage, RefusalTest, testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, HugeFileIsRefusedBeforeItIsRead) {
    // The headers stay sound and the added bytes are zeros, so the length is the one thing to
    // refuse: 8388608 bytes is the limit and this is one more.
    Bytes b = good();
    b.resize(gdi::max_image_file_bytes + 1);
    const gdi::DecodedImage image = gdi::decode_bmp(b);
    EXPECT_FALSE(image.bitmap);
    EXPECT_EQ(image.reason, "too large: 8388609 bytes");
}

// A thousand bytes of RLE may declare the largest image there is.
BmpLayout rle8_declaring(int side) {
    // The run-length data ends the bitmap before any pixel is given, so the size of the file does
    // not grow with side.
    BmpLayout s = paletted(8, {});
    s.width = side;
    s.height = side;
    s.compression = 1;
    s.rle = {0, 1};  // the end of the bitmap, at once
    return s;
}

// Its pixels are counted against what is left before anything is decoded.
TEST(Decode, PixelsBeyondTheBudgetAreRefusedUndecoded) {
    const Bytes file = testsupport::bmp_bytes(rle8_declaring(4096));
    // Shows that the limit on file size cannot be the cause of the refusal below.
    EXPECT_LT(file.size(), 1100u);
    // 4096 x 4096 is 16777216 pixels, one more than the budget given.
    const gdi::DecodedImage image = gdi::decode_bmp(file, 4096 * 4096 - 1);
    EXPECT_FALSE(image.bitmap);
    EXPECT_EQ(image.reason,
              "too large: 4096 x 4096 is more than the 16777215 pixels left of what all images "
              "may take");
    // A budget of exactly the image's 4096 pixels is enough.
    EXPECT_TRUE(gdi::decode_bmp(testsupport::bmp_bytes(rle8_declaring(64)), 64 * 64).bitmap);
}

// What SDL's decoder itself finds wrong comes through with its words.
TEST(Decode, IndexOutsideThePaletteIsDamage) {
    // Eight bits can hold the index 7, but the palette ends at 4. The headers are in order, so the
    // fault lies in the pixel data. Just the prefix is compared, because the words after it are
    // SDL's.
    BmpLayout s = paletted(8, {0, 1, 7, 1, 0, 1});
    const gdi::DecodedImage image = gdi::decode_bmp(testsupport::bmp_bytes(s));
    EXPECT_FALSE(image.bitmap);
    EXPECT_THAT(image.reason, testing::StartsWith("damaged: "));
}

// load_image works in a directory of its own, made and removed per test.
class LoadImageTest : public testing::Test {
  protected:
    // The expected reports start with this name, so it has to be set before load_image writes one.
    void SetUp() override { platform::set_program_name("mirvanto"); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before load_image looks at it.
    static void write(const char* name, const Bytes& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // GoogleTest builds a new fixture for each test, so this directory exists before SetUp runs,
    // and the bare file names used below refer to it.
    testsupport::WorkingDirectory dir_;
};

// Red above black, unlike the file that the good_file case writes, so the picture tells which of
// the two was used. Both byte vectors must stand above builtin_table, since objects at namespace
// scope are initialised in the order of their definitions.
const Bytes builtin_ufo =
    testsupport::bmp_bytes(direct(24, {0xFF0000, 0xFF0000, 0xFF0000, 0, 0, 0}));
// It has the BMP signature and nothing more to decode, so falling back on it fails as truncated.
const Bytes builtin_broken = Bytes{'B', 'M', 0};
const files::BuiltinFile builtin_table[] = {
    {"ufo.bmp", builtin_ufo},
    {"broken.bmp", builtin_broken},
};

// One call of load_image: local says what stands under the name file in the directory, and report
// is the complete text expected, empty when nothing is to be said.
struct LoadCase {
    const char* name;
    const char* file;
    enum { none, good_file, bad_file, directory, fifo, huge } local;
    Picture expected;  // empty: no bitmap
    const char* report;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

// A missing file goes unreported if there is a built-in copy, and is reported as not found if
// there is none. A file that is present but unusable is reported either way: first its own fault,
// then what became of the built-in copy.
const LoadCase load_cases[] = {
    {"missing_uses_the_built_in_copy", "ufo.bmp", LoadCase::none, {"rrr", "..."}, ""},
    {"present_file_wins", "ufo.bmp", LoadCase::good_file, {"kyk", "ggg"}, ""},
    {"broken_file_is_reported",
     "ufo.bmp",
     LoadCase::bad_file,
     {"rrr", "..."},
     "mirvanto: ufo.bmp: truncated; using the built-in copy\n"},
    {"directory_is_reported",
     "ufo.bmp",
     LoadCase::directory,
     {"rrr", "..."},
     "mirvanto: ufo.bmp: not a regular file but a directory; using the built-in copy\n"},
    // Opening a FIFO would wait for a writer: the game would never start.
    {"fifo_is_reported_unopened",
     "ufo.bmp",
     LoadCase::fifo,
     {"rrr", "..."},
     "mirvanto: ufo.bmp: not a regular file but a FIFO; using the built-in copy\n"},
    {"huge_file_is_reported",
     "ufo.bmp",
     LoadCase::huge,
     {"rrr", "..."},
     "mirvanto: ufo.bmp: larger than 8388608 bytes; using the built-in copy\n"},
    {"nothing_at_all",
     "akna.bmp",
     LoadCase::none,
     {},
     "mirvanto: akna.bmp: not found; no built-in copy\n"},
    {"broken_both",
     "broken.bmp",
     LoadCase::bad_file,
     {},
     "mirvanto: broken.bmp: truncated; the built-in copy is unusable: truncated\n"},
    {"broken_with_none_built_in",
     "akna.bmp",
     LoadCase::bad_file,
     {},
     "mirvanto: akna.bmp: truncated; no built-in copy\n"},
};

// LoadImageTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LoadCaseTest : public LoadImageTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadCaseTest, FileOrBuiltInCopy) {
    const LoadCase& c = GetParam();
    switch (c.local) {
        case LoadCase::none:
            break;
        case LoadCase::good_file:
            write(c.file, testsupport::bmp_bytes(direct(
                              24, {0x3F48CC, 0x102030, 0x3F48CC, 0x00FF00, 0x00FF00, 0x00FF00})));
            break;
        case LoadCase::bad_file: {
            Bytes b = good();
            // One byte short of its last row, which is enough for "truncated".
            b.resize(b.size() - 1);
            write(c.file, b);
            break;
        }
        case LoadCase::directory:
            std::filesystem::create_directory(c.file);
            break;
        case LoadCase::fifo:
            // If the FIFO could not be made, the name would be missing and the case would test
            // something else, so the test stops here. Nothing ever opens it for writing, so a
            // load_image that opened it to read would hang, not fail.
            ASSERT_EQ(mkfifo(c.file, 0600), 0);
            break;
        case LoadCase::huge:
            write(c.file, good());
            // The file starts with a sound image and is then stretched to one byte over the limit.
            // The expected words, "larger than 8388608 bytes", differ from decode_bmp's "too
            // large: 8388609 bytes": the file is turned away before decoding.
            std::filesystem::resize_file(c.file, gdi::max_image_file_bytes + 1);
            break;
    }
    std::ostringstream report;
    gdi::ImageBudget budget;
    const std::optional<gdi::Bitmap> image = gdi::load_image(c.file, builtin_table, budget, report);
    EXPECT_EQ(report.str(), c.report);
    if (c.expected.empty()) {
        EXPECT_FALSE(image);
    } else {
        // Stops the test before an empty optional is dereferenced.
        ASSERT_TRUE(image);
        EXPECT_EQ(gdi_test::picture_of(*image, colours), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadCaseTest, testing::ValuesIn(load_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each file decoded takes from one budget; beyond what is left, the file is
// refused and the built-in copy, which takes nothing, stands in.
TEST_F(LoadImageTest, FilesShareOneBudget) {
    // The image takes 64 x 64 = 4096 pixels. From a budget of 4196 the first load leaves 100, too
    // few for the second.
    write("ufo.bmp", testsupport::bmp_bytes(rle8_declaring(64)));
    gdi::ImageBudget budget(64 * 64 + 100);
    std::ostringstream report;
    const std::optional<gdi::Bitmap> first =
        gdi::load_image("ufo.bmp", builtin_table, budget, report);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 64);
    EXPECT_EQ(budget.left(), 100u);
    EXPECT_EQ(report.str(), "");
    // Loading the same name again is charged again; the earlier result is not reused.
    const std::optional<gdi::Bitmap> second =
        gdi::load_image("ufo.bmp", builtin_table, budget, report);
    ASSERT_TRUE(second);
    EXPECT_EQ(gdi_test::picture_of(*second, colours), (Picture{"rrr", "..."}));
    // Neither the refused file nor the built-in copy, which has 6 pixels, was taken from the
    // budget.
    EXPECT_EQ(budget.left(), 100u);
    EXPECT_EQ(report.str(),
              "mirvanto: ufo.bmp: too large: 64 x 64 is more than the 100 pixels left of what all "
              "images may take; using the built-in copy\n");
}

}  // namespace
