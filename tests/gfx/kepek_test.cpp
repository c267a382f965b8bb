// The bitmap files, loaded together.
#include "gfx/kepek.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <sstream>

#include "platform/base/program_name.h"
#include "tests/support/bmp_writer.h"
#include "tests/support/scratch_dir.h"

namespace {

// A 1,080-byte file that declares the largest image there is, under every
// name: the files may decode to two such images together, not all of them.
TEST(Kepbetoltes, TheFilesShareOneMemoryBudget) {
    const testsupport::WorkingDirectory folder;
    platform::set_program_name("mirvanto");
    testsupport::BmpLayout layout;
    layout.bpp = 8;
    layout.width = layout.height = 4096;
    layout.compression = 1;
    layout.palette.assign(256, 0x808080);
    layout.rle = {0, 1};
    const std::vector<unsigned char> bytes = testsupport::bmp_bytes(layout);
    ASSERT_EQ(bytes.size(), 1080u);
    for (const Kepfajl& f : kepfajlok) {
        std::ofstream(std::string(f.fajl), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Kepek kepek;
    std::ostringstream jelentes;
    kepbetoltes(kepek, jelentes);
    const std::string told = jelentes.str();
    EXPECT_EQ(kepek.aknakkepe.width(), 4096);
    EXPECT_EQ(kepek.eletkepe.height(), 4096);
    for (const Kepfajl& f : std::span(kepfajlok).subspan(2)) {
        EXPECT_LT((kepek.*f.helye.kep).width(), 100) << f.fajl << ": not the built-in copy";
        EXPECT_NE(told.find("mirvanto: " + std::string(f.fajl) +
                            ": too large: 4096 x 4096 is more than the 0 pixels left"),
                  std::string::npos)
            << told;
    }
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), std::ssize(kepfajlok) - 2) << told;
}

}  // namespace
