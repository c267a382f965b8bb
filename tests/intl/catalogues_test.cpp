// Where catalogues are found, which one the environment picks, and the ones
// this build made.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/intl/catalogues.h"
#include "tests/intl/mo_builder.h"
#include "tests/support/catalogues.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using intltest::header;
using intltest::mo_file;

// A file that cannot be opened gives no bytes rather than an error, so a caller learns of it only
// from what it does with the result.
std::vector<unsigned char> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The folders come first because a stream does not create them. The stream is a temporary, closed
// at the end of its statement, so the bytes are written out before the caller loads the file.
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
    // Filed as German but naming English in its header: folder and header must agree.
    write(root / "de/LC_MESSAGES/game.mo", mo_file({{"", header("en")}, {"Igen", "Yes"}}));
    write(root / "fr/LC_MESSAGES/game.mo", {'n', 'o'});
    // A folder stands where the file should be, so the path exists but holds no bytes to read.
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
        // For "it" the reason must go on after the path and colon, whatever it then says; for the
        // others this asks no more than the comparison above.
        EXPECT_GT(read.reason.size(), reason.size() - (code == "it" ? 0 : 1)) << code;
    }
}

// The environment's variables for one case, put back afterwards.
class Environment {
  public:
    // `set` may name only the four variables listed, since only those are put back. Old values are
    // copied before unsetenv(), after which the pointer from getenv() may no longer hold. All four
    // are cleared so that the machine's own settings cannot decide a case.
    explicit Environment(const std::map<std::string, std::string>& set) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = getenv(name)) {
                saved_[name] = value;
            }
            unsetenv(name);
        }
        for (const auto& [name, value] : set) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    // Clearing first removes what the case set: a variable that was not set before must end up
    // unset, not empty.
    ~Environment() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(name);
        }
        for (const auto& [name, value] : saved_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

  private:
    // Holds just the variables that were set, even to an empty value; one missing here was unset.
    std::map<std::string, std::string> saved_;
};

// gettext's rules pick the catalogue; Hungarian, the game's own, needs none
// and stops a list of languages.
TEST(Catalogues, TheEnvironmentPicksByGettextsRules) {
    struct Case {
        std::map<std::string, std::string> environment;
        const char* language;
    };
    const Case cases[] = {
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}}, "en"},
        // qaa is reserved for local use: no catalogue of the game's can be of it.
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "qaa:en"}}, "en"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en_GB"}}, "en"},
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "hu:en"}}, ""},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "en"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, ""},
        {{{"LC_ALL", "C.UTF-8"}}, ""},
        {{}, ""},
    };
    const intl::Catalogues catalogues = testsupport::built_catalogues();
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.environment) {
            shown += name + "=" + value + " ";
        }
        std::ostringstream report;
        {
            const Environment environment(c.environment);
            EXPECT_EQ(catalogues.from_environment(report).language(), c.language) << shown;
        }
        EXPECT_EQ(report.str(), "") << shown;
    }
}

// The folders asked for, as gettext would look in them; an entry that is no
// plain code (a path, a control character) is skipped, never a folder.
TEST(Catalogues, TheEnvironmentAsksForPlainCodesOnly) {
    struct Case {
        const char* locale;
        const char* list;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"C", "en", {}},
        {"POSIX", "en", {}},
        {"C.UTF-8", "", {"C"}},
        {"hu_HU.UTF-8", "", {"hu_HU", "hu"}},
        {"C.UTF-8", "sr_RS.UTF-8@latin:de", {"sr_RS@latin", "sr@latin", "sr_RS", "sr", "de"}},
        {"C.UTF-8", "en:C:de", {"en"}},
        {"C.UTF-8", "::en", {"en"}},
        {"C.UTF-8", "../../tmp/x:en", {"en"}},
        {"C.UTF-8", "..:en..:e/n:en.UTF/8:en@x.y:e\x1bn:en_1", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(intl::asked_languages(c.locale, c.list), c.asked) << c.locale << " " << c.list;
    }
}

// What the environment names but the program will not read: a path, a FIFO
// (which would hold the program before its window forever), a file that is
// no catalogue. A refused file is told once, naming it, and the game's own
// words stand in.
TEST(Catalogues, AHostileCatalogueIsNeverReadPastItsChecks) {
    testsupport::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path root = folder.path() / "locale";
    write(root / "en/LC_MESSAGES/game.mo", mo_file({{"", header("en")}, {"Igen", "Yes"}}));
    write(folder.path() / "bad/LC_MESSAGES/game.mo", {0xde, 0x12, 0x04, 0x95, 0xff});
    write(root / "xx/LC_MESSAGES/game.mo", {0xde, 0x12, 0x04, 0x95, 0xff});
    fs::create_directories(root / "ff/LC_MESSAGES");
    ASSERT_EQ(mkfifo((root / "ff/LC_MESSAGES/game.mo").c_str(), 0600), 0);
    const intl::Catalogues catalogues("game", "hu", root.string());
    // The C library reads LANGUAGE for the system's own words (strerror's)
    // and would open what a path there names: it is left the plain codes.
    struct Case {
        const char* list;
        const char* language;
        std::string told;
        const char* left;
    };
    const Case cases[] = {
        {"../bad:en", "en", "", "en"},
        {"ff:en", "", catalogues.path("ff") + ": not a regular file", "ff:en"},
        {"xx:en", "", catalogues.path("xx") + ": not a usable catalogue", "xx:en"},
        {"de:en", "en", "", "de:en"},
        {"../bad:..", "", "", nullptr},
    };
    for (const Case& c : cases) {
        std::ostringstream report;
        const Environment environment({{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", c.list}});
        EXPECT_EQ(catalogues.from_environment(report).language(), c.language) << c.list;
        const char* left = getenv("LANGUAGE");
        EXPECT_EQ(left != nullptr ? std::string(left) : "(unset)",
                  c.left != nullptr ? std::string(c.left) : "(unset)")
            << c.list;
        const std::string told = report.str();
        EXPECT_NE(told.find(c.told), std::string::npos) << c.list << ": " << told;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), c.told.empty() ? 0 : 1) << told;
    }
}

// A catalogue gettext takes but the program cannot show is said once, and
// the game's own words stand in.
TEST(Catalogues, AnUnusableCatalogueIsTold) {
    testsupport::ScratchDir folder;
    ASSERT_FALSE(folder.path().empty());
    // Path and language are right, so gettext's search finds the file; only its charset makes it
    // unusable.
    write(folder.path() / "en/LC_MESSAGES/latin2.mo",
          mo_file({{"", header("en", "ISO-8859-2")}, {"Igen", "Yes"}}));
    const intl::Catalogues catalogues("latin2", "hu", folder.path().string());
    std::ostringstream report;
    const Environment environment({{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}});
    EXPECT_EQ(catalogues.from_environment(report).language(), "");
    const std::string told = report.str();
    EXPECT_NE(told.find(catalogues.path("en") + ": not a usable catalogue"), std::string::npos)
        << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

// Every catalogue the build made: the game's own language changes none of
// its texts, and every word of every other can be drawn by the faces built
// into the program (the System font's and the title's stand-ins, the
// question box's).
TEST(Catalogues, TheBuildsCataloguesCanAllBeShown) {
    const intl::Catalogues catalogues = testsupport::built_catalogues();
    const gdi::FontHandle regular = gdi::create_font({.height = 28, .face = ""});
    ASSERT_TRUE(regular->built_in());
    std::vector<std::string> languages;
    // Each name in the folder is taken for a language code, so nothing else may lie there.
    for (const auto& entry : fs::directory_iterator(catalogues.folder())) {
        languages.push_back(entry.path().filename().string());
    }
    // With fewer than two, either the game's own language or the translations would go unchecked.
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& language : languages) {
        // Read straight from the file, because load() gives the game's own language without
        // needing one, and a bad file of that language would go unnoticed.
        const intl::ReadCatalogue read =
            intl::read_catalogue(read_bytes(catalogues.path(language)));
        ASSERT_TRUE(read.catalogue) << language << ": " << read.reason;
        EXPECT_EQ(read.catalogue->language(), language);
        EXPECT_FALSE(read.catalogue->entries().empty()) << language;
        for (const auto& [original, words] : read.catalogue->entries()) {
            if (language == catalogues.own_language()) {
                EXPECT_EQ(words, original);
            }
            for (const gdi::Font* font :
                 {&gdi::system_font(), static_cast<const gdi::Font*>(regular.get())}) {
                EXPECT_TRUE(gdi::missing_characters(*font, words).empty())
                    << language << ": " << words;
            }
        }
    }
}

}  // namespace
