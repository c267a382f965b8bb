// Files kept from run to run: where they go, how they are named, which stay.
#include "platform/files/kept_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "tests/support/environment.h"
#include "tests/support/scratch_dir.h"

namespace {

using testsupport::EnvironmentVariable;

// Seconds since 1970 in UTC: 20808 days * 86400, and 50733 seconds for 14:05:33.
constexpr std::int64_t dec_21_2026_14_05_33 = 1797861933;

TEST(KeptFiles, StateGoesUnderXdgStateHomeOrTheHomesLocalState) {
    struct Case {
        std::optional<std::string> xdg_state_home;
        std::optional<std::string> home;
        std::string path;
    };
    const std::vector<Case> cases = {
        {"/var/state", "/home/p", "/var/state"},
        {"", "/home/p", "/home/p/.local/state"},
        {std::nullopt, "/home/p", "/home/p/.local/state"},
        // A relative path is no folder to rely on, whatever the working one.
        {"state", "/home/p", "/home/p/.local/state"},
    };
    for (const Case& c : cases) {
        const EnvironmentVariable state("XDG_STATE_HOME", c.xdg_state_home);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(files::state_home().path, c.path) << c.xdg_state_home.value_or("(unset)");
    }
}

// Sequence 1 gets no number in its name, sequence 3 gets -3. The parser refuses spellings
// kept_name would not write, such as -1 and -02, so a file has one name only. Dates are checked
// against the calendar, and "+026" is refused though a lenient number reader would take it as 26.
TEST(KeptFiles, ANameSaysWhenItsRunStartedAndOnlyKeptNamesAreRead) {
    EXPECT_EQ(files::kept_name(dec_21_2026_14_05_33, 1, ".rec"), "2026-12-21T14-05-33Z.rec");
    EXPECT_EQ(files::kept_name(dec_21_2026_14_05_33, 3, ".rec"), "2026-12-21T14-05-33Z-3.rec");
    const auto second = files::parse_kept_name("2026-12-21T14-05-33Z-2.rec", ".rec");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->started, dec_21_2026_14_05_33);
    EXPECT_EQ(second->sequence, 2);
    for (const char* other :
         {"2026-12-21T14-05-33Z.txt", "2026-12-21T14-05-33.rec", "2026-13-21T14-05-33Z.rec",
          "2026-02-30T14-05-33Z.rec", "2026-12-21T14-05-33Z-1.rec", "2026-12-21T14-05-33Z-02.rec",
          "2026-12-21T14-05-33Z-x.rec", "2026-12-21T14-05-33Z-.rec", "+026-12-21T14-05-33Z.rec",
          "notes.rec", ".rec", "2026-12-21T14-05-33Zextra.rec"}) {
        EXPECT_FALSE(files::parse_kept_name(other, ".rec")) << other;
    }
}

// SetUp does not make folder(), so a test has to call make_folder before put, whose stream would
// otherwise fail silently. names() keeps the order kept_files gives, and the tests compare that
// order.
class KeptFolder : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(scratch_.path().empty()); }

    std::filesystem::path folder() const { return scratch_.path() / "kept"; }
    void put(const std::string& name) const { std::ofstream(folder() / name) << name; }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const files::KeptFile& file : files::kept_files(folder(), ".rec").files) {
            all.push_back(file.path.filename().string());
        }
        return all;
    }

    testsupport::ScratchDir scratch_;
};

TEST_F(KeptFolder, TheNewestStayAndNothingElseIsTouched) {
    // Asking for a folder one level deeper shows that missing parents are made too; the mode
    // checked below is that of such a parent, open to its owner alone.
    ASSERT_EQ(files::make_folder(folder() / "deeper"), std::nullopt);
    struct stat info {};
    ASSERT_EQ(stat(folder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const char* name :
         {"2026-12-21T14-05-33Z.rec", "2026-12-21T14-05-33Z-2.rec", "2025-01-01T00-00-00Z.rec",
          "2026-12-21T09-00-00Z.rec", "mine.rec", "2020-01-01T00-00-00Z.txt"}) {
        put(name);
    }
    // A folder and a link with well-formed names, dated older than the kept files: were they
    // counted, they would be listed and be the first to go.
    std::filesystem::create_directory(folder() / "2019-01-01T00-00-00Z.rec");
    std::filesystem::create_symlink(folder() / "mine.rec", folder() / "2018-01-01T00-00-00Z.rec");
    // Newest first; within the same second the higher number is the newer.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"2026-12-21T14-05-33Z-2.rec", "2026-12-21T14-05-33Z.rec",
                                        "2026-12-21T09-00-00Z.rec", "2025-01-01T00-00-00Z.rec"}));
    // Two files go here and the result is still empty, so it does not name what was removed.
    EXPECT_EQ(files::remove_oldest(folder(), ".rec", 2), std::vector<std::string>{});
    EXPECT_EQ(names(),
              (std::vector<std::string>{"2026-12-21T14-05-33Z-2.rec", "2026-12-21T14-05-33Z.rec"}));
    for (const char* left : {"mine.rec", "2020-01-01T00-00-00Z.txt", "2019-01-01T00-00-00Z.rec",
                             "2018-01-01T00-00-00Z.rec"}) {
        // symlink_status looks at the link itself, where plain exists() on the path would follow
        // it to mine.rec.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder() / left)))
            << left;
    }
}

TEST_F(KeptFolder, ANewRecordingNeverTakesTheNameOfOneThere) {
    ASSERT_EQ(files::make_folder(folder()), std::nullopt);
    EXPECT_EQ(files::free_kept_path(folder(), dec_21_2026_14_05_33, ".rec"),
              folder() / "2026-12-21T14-05-33Z.rec");
    put("2026-12-21T14-05-33Z.rec");
    // The link points at nothing, so a check that follows links would call the name free; it must
    // count as taken, which makes 3 the next number.
    std::filesystem::create_symlink("nowhere", folder() / "2026-12-21T14-05-33Z-2.rec");
    EXPECT_EQ(files::free_kept_path(folder(), dec_21_2026_14_05_33, ".rec"),
              folder() / "2026-12-21T14-05-33Z-3.rec");
}

TEST_F(KeptFolder, AFolderThatCannotBeMadeSaysWhy) {
    std::ofstream(scratch_.path() / "plain") << "a file";
    // A plain file stands where a parent folder is needed; this fails for root too, unlike a
    // folder without write permission.
    const auto problem = files::make_folder(scratch_.path() / "plain" / "kept");
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("plain/kept: Not a directory"), std::string::npos) << *problem;
}

}  // namespace
