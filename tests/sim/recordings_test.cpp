// The recordings the game keeps for its player: made as a game starts, the
// oldest removed, listed and found again.
#include "app/sim/recordings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/base/program_name.h"
#include "tests/support/environment.h"
#include "tests/support/lines.h"
#include "tests/support/scratch_dir.h"

namespace {

using testsupport::EnvironmentVariable;

// 20808 days after 1970-01-01 at 86400 seconds each, plus 50733 seconds for 14:05:33 in UTC.
constexpr std::int64_t dec_21_2026_14_05_33 = 1797861933;

class KeptRecordings : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        // The name is part of the folder's path and opens the error messages, so it must be set
        // before a test calls into simtool.
        platform::set_program_name("mirvanto");
    }

    std::filesystem::path folder() const { return scratch_.path() / "mirvanto" / "recordings"; }
    // Makes the folder on first use, so a test that has put nothing yet still starts without one.
    void put(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(folder());
        std::ofstream(folder() / name) << text;
    }
    // Listing must succeed and leave err empty here, even when there is no folder to list.
    std::string listed() const {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(simtool::list_kept(out, err), 0);
        EXPECT_EQ(err.str(), "");
        return out.str();
    }

    testsupport::ScratchDir scratch_;
    // Has to stay below scratch_: members are initialized in the order they are declared, and this
    // one reads the scratch path.
    EnvironmentVariable state_{"XDG_STATE_HOME", scratch_.path().string()};
    // The list is compared as text with its clock times in it, so the zone is pinned.
    EnvironmentVariable zone_{"TZ", "UTC"};
};

TEST_F(KeptRecordings, AGameStartingKeepsTheNewestAndWritesItsOwnWithItsFirstLine) {
    // One game a day for the 22 days before. Room is made for the new one among 20, so 19 stay and
    // the games 20, 21 and 22 days old go.
    for (int day = 1; day <= 22; ++day) {
        put(files::kept_name(dec_21_2026_14_05_33 - day * 86400, 1, ".rec"), "start\n");
    }
    put("notes.rec", "mine\n");
    std::ostringstream err;
    const std::unique_ptr<files::LineFile> kept = simtool::keep_game(dec_21_2026_14_05_33, err);
    ASSERT_TRUE(kept);
    // Still 19 although keep_game has returned: the new file does not exist until its first line
    // is written, and the flush below makes it the 20th.
    EXPECT_EQ(files::kept_files(folder(), ".rec").size(), 19u);
    std::ostream(kept.get()) << "format 2\nstart\n" << std::flush;
    const std::vector<files::KeptFile> after = files::kept_files(folder(), ".rec");
    ASSERT_EQ(after.size(), 20u);
    EXPECT_EQ(after.front().path, folder() / "2026-12-21T14-05-33Z.rec");
    // Files come newest first, so the back is the oldest survivor, 19 days before the start.
    // notes.rec has no time for a name: it is neither counted nor removed.
    EXPECT_EQ(after.back().path.filename(),
              files::kept_name(dec_21_2026_14_05_33 - 19 * 86400, 1, ".rec"));
    EXPECT_TRUE(std::filesystem::exists(folder() / "notes.rec"));
    EXPECT_EQ(err.str(), "");
    std::ostringstream last_err;
    EXPECT_EQ(simtool::last_kept(last_err), (folder() / "2026-12-21T14-05-33Z.rec").string());
}

// Both chose their name before either had written a line: the second takes
// the next free name instead of putting its game over the first's.
TEST_F(KeptRecordings, TwoGamesBegunInTheSameSecondAreBothKept) {
    std::ostringstream err;
    const std::unique_ptr<files::LineFile> first = simtool::keep_game(dec_21_2026_14_05_33, err);
    const std::unique_ptr<files::LineFile> second = simtool::keep_game(dec_21_2026_14_05_33, err);
    ASSERT_TRUE(first && second);
    // The flush pushes the line through to the file, so both can be read back below while their
    // writers are still open.
    std::ostream(first.get()) << "# first\n" << std::flush;
    std::ostream(second.get()) << "# second\n" << std::flush;
    EXPECT_EQ(err.str(), "");
    std::ifstream one(folder() / "2026-12-21T14-05-33Z.rec");
    std::ifstream two(folder() / "2026-12-21T14-05-33Z-2.rec");
    std::string line;
    EXPECT_TRUE(std::getline(one, line) && line == "# first") << line;
    EXPECT_TRUE(std::getline(two, line) && line == "# second") << line;
}

TEST_F(KeptRecordings, AFolderThatCannotBeMadeIsToldOnceAndTheGameGoesOn) {
    // The folder's parent is now a plain file, so making the folder fails and keep_game gives back
    // null after its one message.
    std::ofstream(scratch_.path() / "mirvanto") << "a file in the folder's place";
    std::ostringstream err;
    EXPECT_FALSE(simtool::keep_game(dec_21_2026_14_05_33, err));
    EXPECT_EQ(err.str(), "mirvanto: cannot keep this game: cannot make " + folder().string() +
                             ": Not a directory; it goes on unkept\n");
}

// Once, however many lines the game goes on to write.
TEST_F(KeptRecordings, AFolderThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    std::ostringstream err;
    const std::unique_ptr<files::LineFile> kept = simtool::keep_game(dec_21_2026_14_05_33, err);
    ASSERT_TRUE(kept);
    // This removes an empty directory and would throw on a filled one, so it also shows that
    // keep_game made the folder but no file in it. The plain file put in its place then makes the
    // first write fail.
    std::filesystem::remove(folder());
    std::ofstream(folder()) << "a file in the folder's place";
    std::ostream out(kept.get());
    for (int line = 0; line < 3; ++line) {
        out << "advance 25\n" << std::flush;
    }
    EXPECT_EQ(err.str(), "mirvanto: cannot keep this game: " +
                             (folder() / "2026-12-21T14-05-33Z.rec").string() +
                             ": Not a directory; it goes on unkept\n");
}

TEST_F(KeptRecordings, TheListSaysWhenEachBeganHowLongItLastedAndItsLastScore) {
    // With nothing kept the list is still a success and says so on out, while last_kept gives no
    // path and tells err.
    EXPECT_EQ(listed(), "No game is kept in " + folder().string() + " yet.\n");
    std::ostringstream none;
    EXPECT_EQ(simtool::last_kept(none), std::nullopt);
    EXPECT_EQ(none.str(), "mirvanto: no game is kept in " + folder().string() + " yet\n");

    // 61000 + 300 + 1700 = 63000 ms, listed as 1:03. The score comes from the last expect, so it
    // is 25 and not 15.
    put("2026-12-21T14-05-33Z.rec",
        "# a game\nformat 2\nstart\nadvance 61000\nexpect {\"jatekospontjai\":15}\nwait 300\n"
        "advance 1700\nexpect {\"time\":63000,\"jatekospontjai\":25}\n");
    // Without an expect the score is unknown, but the length still is: 5000 ms gives 0:05.
    put("2026-12-20T10-00-00Z.rec", "start\nadvance 5000\n");
    // A format too new to play leaves both length and score as question marks, yet the recording
    // keeps its row.
    put("2026-12-21T14-05-33Z-2.rec", "format 99\nstart\n");
    const std::string path = folder().string() + "/";
    // Newest first; of two begun in the same second, the one with the higher suffix stands above.
    EXPECT_EQ(testsupport::lines_of(listed()),
              (std::vector<std::string>{
                  "started                length   score  recording",
                  "2026-12-21 14:05:33        ?       ?  " + path + "2026-12-21T14-05-33Z-2.rec",
                  "2026-12-21 14:05:33     1:03      25  " + path + "2026-12-21T14-05-33Z.rec",
                  "2026-12-20 10:00:00     0:05       ?  " + path + "2026-12-20T10-00-00Z.rec",
              }));
}

}  // namespace
