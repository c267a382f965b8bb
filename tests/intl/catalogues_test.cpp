// Where catalogues are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/intl/catalogues.h"
#include "tests/intl/mo_builder.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using intltest::header;
using intltest::mo_file;

void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(Catalogues, LoadsALanguageFiledUnderItsCode) {
    testsupport::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path root = folder.path();
    write(root / "en/LC_MESSAGES/game.mo", mo_file({{"", header("en")}, {"Igen", "Yes"}}));
    write(root / "de/LC_MESSAGES/game.mo", mo_file({{"", header("en")}, {"Igen", "Yes"}}));
    write(root / "fr/LC_MESSAGES/game.mo", {'n', 'o'});
    fs::create_directories(root / "it/LC_MESSAGES/game.mo");
    const intl::Catalogues catalogues("game", "hu", root.string());

    const intl::ReadCatalogue en = catalogues.load("en");
    ASSERT_TRUE(en.catalogue) << en.reason;
    EXPECT_EQ(en.catalogue->translate("Igen"), "Yes");
    // The program's own language needs no file.
    const intl::ReadCatalogue hu = catalogues.load("hu");
    ASSERT_TRUE(hu.catalogue) << hu.reason;
    EXPECT_EQ(hu.catalogue->language(), "");
    EXPECT_EQ(hu.catalogue->translate("Igen"), "Igen");

    const std::map<std::string, std::string> refused = {
        {"es", catalogues.path("es") + ": no such catalogue"},
        {"../en", "no language code"},
        {"de", catalogues.path("de") + ": its header names another language, en"},
        {"fr", catalogues.path("fr") + ": not a usable catalogue: it is no compiled catalogue"},
        {"it", catalogues.path("it") + ": "},
    };
    for (const auto& [code, reason] : refused) {
        const intl::ReadCatalogue read = catalogues.load(code);
        EXPECT_FALSE(read.catalogue) << code;
        EXPECT_EQ(read.reason.substr(0, reason.size()), reason) << code;
        EXPECT_GT(read.reason.size(), reason.size() - (code == "it" ? 0 : 1)) << code;
    }
}

}  // namespace
