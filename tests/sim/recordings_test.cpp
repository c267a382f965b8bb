// The recordings the game keeps for its player: a run kept once a game has
// begun in it, the oldest removed, listed and found again, on odd
// filesystems and in odd folders.
#include "app/sim/recordings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

#include "platform/base/program_name.h"
#include "tests/support/environment.h"
#include "tests/support/lines.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EnvironmentVariable;

// Seconds since 1970 in UTC: 20808 whole days and 50733 seconds, which is 14:05:33.
constexpr std::int64_t dec_21_2026_14_05_33 = 1797861933;
constexpr std::int64_t day = 86400;
// Forty bytes, the last line included. EveryMessageNamesItsOwnFile uses this length as the file
// size limit, so a change here moves that limit too.
const std::string header = "# a game\nformat 2\ndesktop 640 480\nstart\n";

// Keeps every byte, blanks and line ends included. A file that cannot be opened reads as an empty
// string, so a missing recording shows up as a failed comparison.
std::string read(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True only when the command could be run and ended with status 0, so a tool that is not installed
// counts as a failure too.
bool shell(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// What the tests below share: a scratch directory, helpers that fill and read the recordings
// folder in it, and a fixed time zone. A derived fixture points XDG_STATE_HOME at the place its
// state() names; the two must agree, or the helpers look in another folder than the code under
// test.
class KeptRecordings : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        // The name appears both in the folder's path and at the head of each message the tests
        // expect.
        platform::set_program_name("mirvanto");
    }

    fs::path folder() const { return state() / "mirvanto" / "recordings"; }
    virtual fs::path state() const { return scratch_.path(); }
    void put(const std::string& name, const std::string& text) const {
        fs::create_directories(folder());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // when put returns. A failed write goes unnoticed, which the immutable row relies on.
        std::ofstream(folder() / name) << text;
    }
    // `days` kept, one a day up to the day before 14:05:33 on 21 December 2026.
    void put_days(int days) const {
        // Starts at 1, so the second at which most tests begin their run is still free:
        // put_days(20) covers 1 to 20 December.
        for (int d = 1; d <= days; ++d) {
            put(files::kept_name(dec_21_2026_14_05_33 - d * day, 1, ".rec"), "start\n");
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        // The tests rely on the order, newest first, and on files with other names being left out,
        // such as notes.rec.
        for (const files::KeptFile& file : files::kept_files(folder(), ".rec").files) {
            all.push_back(file.path.filename().string());
        }
        return all;
    }
    // Joins both streams, so that a stray message on either one breaks the comparison with the
    // expected text.
    std::string listed(int status = 0) const {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(simtool::list_kept(out, err), status);
        return out.str() + err.str();
    }

    // Stands in the base class because the derived fixtures build their XDG_STATE_HOME from its
    // path, and base members are constructed before theirs.
    testsupport::ScratchDir scratch_;
    // The expected list holds times of day, which must not depend on the zone of the machine.
    EnvironmentVariable zone_{"TZ", "UTC"};
};

class KeptHere : public KeptRecordings {
  protected:
    EnvironmentVariable state_{"XDG_STATE_HOME", scratch_.path().string()};
};

TEST_F(KeptHere, ARunIsKeptWhenItsFirstGameBeginsFromItsFirstLine) {
    put_days(22);
    put("notes.rec", "mine\n");
    std::ostringstream err;
    simtool::KeptRun run(dec_21_2026_14_05_33, err);
    // A KeptRun is a stream buffer, so a passing ostream is enough to write through it. The flush
    // shows that even flushed lines are held back until game_begun.
    std::ostream(&run) << header << "advance 500\n" << std::flush;
    EXPECT_EQ(names().size(), 22u) << "nothing is kept or removed before a game begins";
    run.game_begun();
    std::ostream(&run) << "# 0.500 s: a new game\n" << std::flush;
    const std::vector<std::string> after = names();
    // 22 old runs and the new one make 23, and 20 may stay: those of 20, 21 and 22 days ago go,
    // which leaves the one of 19 days ago as the last.
    ASSERT_EQ(after.size(), 20u);
    EXPECT_EQ(after.front(), "2026-12-21T14-05-33Z.rec");
    EXPECT_EQ(after.back(), files::kept_name(dec_21_2026_14_05_33 - 19 * day, 1, ".rec"));
    // Read while the run is still open: the lines held back come first, then the one written after
    // the game began, already in the file once flushed.
    EXPECT_EQ(read(folder() / after.front()), header + "advance 500\n# 0.500 s: a new game\n");
    EXPECT_TRUE(fs::exists(folder() / "notes.rec"));
    EXPECT_EQ(err.str(), "");
    std::ostringstream last_err;
    EXPECT_EQ(simtool::last_kept(last_err), (folder() / "2026-12-21T14-05-33Z.rec").string());
}

// Closed on the title screen: nothing written, nothing removed.
TEST_F(KeptHere, ARunWithoutAGameKeepsNothingAndRemovesNothing) {
    // Exactly as many as are kept, so that one more file would have cost the oldest its place.
    put_days(20);
    std::ostringstream err;
    {
        // The inner block ends the run before the checks, so that they cover what its destructor
        // does too.
        simtool::KeptRun run(dec_21_2026_14_05_33, err);
        std::ostream(&run) << header << "advance 60000\n" << std::flush;
    }
    EXPECT_EQ(names().size(), 20u);
    EXPECT_FALSE(fs::exists(folder() / "2026-12-21T14-05-33Z.rec"));
    EXPECT_EQ(err.str(), "");
}

TEST_F(KeptHere, AFolderThatCannotBeMadeIsToldOnceAndTheGameGoesOn) {
    // A plain file where a directory is needed stops even root from making the folder, which
    // taking away permissions would not.
    std::ofstream(scratch_.path() / "mirvanto") << "a file in the folder's place";
    std::ostringstream err;
    simtool::KeptRun run(dec_21_2026_14_05_33, err);
    std::ostream out(&run);
    out << header << std::flush;
    run.game_begun();
    // Goes on writing after the failure: the comparison of the whole of `err` below then proves
    // that the message came once, not once a line.
    for (int line = 0; line < 3; ++line) {
        out << "advance 25\n" << std::flush;
    }
    EXPECT_EQ(run.path(), "");
    EXPECT_EQ(err.str(), "mirvanto: cannot keep this game: cannot make " + folder().string() +
                             ": Not a directory; it goes on unkept\n");
}

// Three runs begun in the same second, on a disk that fills up once their
// first lines are in: each takes a name of its own, and each says which.
TEST_F(KeptHere, EveryMessageNamesItsOwnFile) {
    std::ostringstream err;
    // All three stay open together, because the size limit further down has to strike each of them
    // in the middle of its run.
    std::vector<std::unique_ptr<simtool::KeptRun>> runs;
    for (int i = 0; i < 3; ++i) {
        runs.push_back(std::make_unique<simtool::KeptRun>(dec_21_2026_14_05_33, err));
        std::ostream(runs.back().get()) << header << std::flush;
        runs.back()->game_begun();
    }
    EXPECT_EQ(names(),
              (std::vector<std::string>{"2026-12-21T14-05-33Z-3.rec", "2026-12-21T14-05-33Z-2.rec",
                                        "2026-12-21T14-05-33Z.rec"}));
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    // Each file holds just the header by now, so its next byte goes past the limit and the write
    // fails with "File too large". Only the soft limit is lowered, which lets the process raise it
    // again without privileges.
    full.rlim_cur = header.size();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    for (const auto& run : runs) {
        std::ostream(run.get()) << "advance 1000\n" << std::flush;
    }
    // Put back before anything is checked, since the limit holds for the whole process, test
    // output sent to a file included.
    setrlimit(RLIMIT_FSIZE, &old);
    std::string want;
    // In the order the runs were begun and written to, the reverse of what names() gives.
    for (const char* name : {"Z", "Z-2", "Z-3"}) {
        want += "mirvanto: cannot keep this game: " + folder().string() + "/2026-12-21T14-05-33" +
                name + ".rec: File too large; it goes on unkept\n";
    }
    EXPECT_EQ(err.str(), want);
}

// Each row: the folder made as it says, twenty runs kept there, a new run
// begun; which are kept then, and what was told.
struct Surrounding {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::function<std::string(KeptRecordings&)> prepare;  // why it cannot be, or empty
    // Both runs of the test begin at this second, so `newest` names the second of them.
    std::int64_t started;
    std::string newest;
    std::vector<std::string> gone;
    // The messages of both runs, without the folder's path, which is not known when the table is
    // written.
    std::string told;
};

// GoogleTest finds this by the type of its argument; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Surrounding& row, std::ostream* out) {
    *out << row.name;
}

class OddSurroundings : public KeptRecordings, public ::testing::WithParamInterface<Surrounding> {
  public:
    // Runs before the scratch directory is destroyed, and after a skipped or failed test too. A
    // folder still mounted or a file still immutable could not be removed with it.
    void TearDown() override {
        for (const std::string& undo : undo_) {
            shell(undo);
        }
    }
    // One level below the scratch directory, so that bindfs can mount over it and have its real
    // folder beside it.
    fs::path state() const override { return scratch_.path() / "state"; }

    std::vector<std::string> undo_;
    EnvironmentVariable state_{"XDG_STATE_HOME", (scratch_.path() / "state").string()};
};

std::string oldest(int d) {
    return files::kept_name(dec_21_2026_14_05_33 - d * day, 1, ".rec");
}

TEST_P(OddSurroundings, KeepTheNewRunWithoutLosingAnother) {
    const Surrounding& row = GetParam();
    fs::create_directories(state());
    // Comes before the twenty runs are put there, so that on bindfs they are written through the
    // mount; the directory made above serves as its mount point.
    if (const std::string skip = row.prepare(*this); !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    // In the immutable row these files exist already. Opening the immutable one fails silently and
    // leaves it as it was; the others are written again with the same text.
    put_days(20);
    std::ostringstream err;
    {
        simtool::KeptRun first(row.started, err);
        simtool::KeptRun second(row.started, err);
        for (simtool::KeptRun* run : {&first, &second}) {
            std::ostream(run) << header << std::flush;
            run->game_begun();
            std::ostream(run) << "# 0.100 s: a new game\n" << std::flush;
        }
    }
    const std::vector<std::string> kept = names();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), row.newest);
    EXPECT_EQ(read(folder() / kept.front()), header + "# 0.100 s: a new game\n");
    for (const std::string& name : row.gone) {
        EXPECT_FALSE(fs::exists(folder() / name)) << name;
    }
    // Twenty old runs and two new ones, less the two each row names as gone: 20 remain, even where
    // the oldest could not be removed.
    EXPECT_EQ(kept.size(), 20u + 2 - row.gone.size());
    std::string told = err.str();
    const std::string here = folder().string() + "/";
    // Ends because each pass takes one occurrence out and puts nothing in its place.
    for (std::size_t at = told.find(here); at != std::string::npos; at = told.find(here)) {
        told.replace(at, here.size(), "");
    }
    EXPECT_EQ(told, row.told);
}

// A FUSE folder (bindfs), where a no-replace rename fails.
std::string on_bindfs(KeptRecordings& test) {
    // The table's function type knows only the base class, which is declared before it. The cast
    // holds because prepare is called from OddSurroundings tests alone.
    auto& t = static_cast<OddSurroundings&>(test);
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
        return "no /dev/fuse here to mount bindfs on";
    }
    const fs::path real = t.state().string() + ".real";
    fs::create_directories(real);
    if (!shell("bindfs " + real.string() + " " + t.state().string())) {
        return "bindfs cannot mount here";
    }
    // Noted only once the mount has succeeded. The command that unmounts goes by either name,
    // depending on the FUSE version installed.
    t.undo_.push_back("fusermount -u " + t.state().string() + " || fusermount3 -u " +
                      t.state().string());
    return {};
}

// The oldest made immutable, so that not even root removes it.
std::string oldest_immutable(KeptRecordings& test) {
    auto& t = static_cast<OddSurroundings&>(test);
    // The file has to exist before it can be made immutable, so this row fills the folder ahead of
    // the test.
    t.put_days(20);
    const std::string file = (t.folder() / oldest(20)).string();
    if (!shell("chattr +i " + file)) {
        return "chattr +i does not hold on this filesystem";
    }
    t.undo_.push_back("chattr -i " + file);
    return {};
}

// For a row that needs no preparation; an empty std::function would throw when called.
std::string nothing(KeptRecordings&) {
    return {};
}

// Expected twice in its row: each of the two runs tries the oldest file, is refused, and removes
// the next oldest instead, first that of 19 days ago, then that of 18.
const std::string cannot_remove = oldest(20) +
                                  ": Operation not permitted; this game is kept all "
                                  "the same\n";

INSTANTIATE_TEST_SUITE_P(
    KeptRecordings, OddSurroundings,
    ::testing::Values(Surrounding{"bindfs",
                                  on_bindfs,
                                  dec_21_2026_14_05_33,
                                  "2026-12-21T14-05-33Z-2.rec",
                                  {oldest(20), oldest(19)},
                                  ""},
                      Surrounding{"immutable",
                                  oldest_immutable,
                                  dec_21_2026_14_05_33,
                                  "2026-12-21T14-05-33Z-2.rec",
                                  {oldest(19), oldest(18)},
                                  "mirvanto: cannot remove " + cannot_remove +
                                      "mirvanto: cannot remove " + cannot_remove},
                      // Begun with the clock two days back: after the newest all the same.
                      Surrounding{"clock_back",
                                  nothing,
                                  dec_21_2026_14_05_33 - 3 * day,
                                  files::kept_name(dec_21_2026_14_05_33 - day, 3, ".rec"),
                                  {oldest(20), oldest(19)},
                                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeptHere, TheListSaysWhenEachBeganHowLongItHowManyGamesAndTheBestScore) {
    // An empty folder is no failure: listed() expects status 0 here as well.
    EXPECT_EQ(listed(), "No game is kept in " + folder().string() + " yet.\n");
    std::ostringstream none;
    EXPECT_EQ(simtool::last_kept(none), std::nullopt);
    EXPECT_EQ(none.str(), "mirvanto: no game is kept in " + folder().string() + " yet\n");

    // 20, then 30 and the ship lost: the last state's 0 is not the best.
    put("2026-12-21T14-05-33Z.rec",
        "# a game\nformat 2\nstart\n# 1.000 s: a new game\nadvance 61000\n"
        "expect {\"jatekospontjai\":20}\n# 62.000 s: the ship is lost at 30 points, 2 lives "
        "left\nwait 300\n# 63.000 s: a new game\nadvance 1700\n"
        "expect {\"time\":63000,\"jatekospontjai\":0}\n");
    // A line cut mid-line says nothing: neither its time nor its score.
    put("2026-12-20T10-00-00Z.rec",
        "start\n# 0.100 s: a new game\nadvance 5000\nexpect {\"jatekospontjai\":-7}\nadvance 9"
        "99\nexpect {\"jatekospontjai\":99");
    // A format that cannot be read still gets its row, with question marks for what is not known.
    put("2026-12-21T14-05-33Z-2.rec", "format 99\nstart\n");
    // Ten thousand hours and a long score fit their columns.
    put("2026-12-19T10-00-00Z.rec",
        "start\nadvance 2147483647\n" + std::string(16, 'x') + " 1\n" + std::string(17, '\n') +
            "wait 2147483647\nadvance 2147483647\n" +
            "advance 2147483647\nadvance 2147483647\nadvance 2147483647\nadvance 2147483647\n"
            "advance 2147483647\nadvance 2147483647\nadvance 2147483647\nadvance 2147483647\n"
            "advance 2147483647\nadvance 2147483647\nadvance 2147483647\nadvance 2147483647\n"
            "advance 2147483647\nadvance 2147483647\nexpect {\"jatekospontjai\":"
            "-1234567890123}\n");
    const std::string path = folder().string() + "/";
    // The times add up the advance and wait lines: 61000 + 300 + 1700 ms is 1:03, and 5000 + 999
    // ms falls short of six seconds, so 0:05. Seventeen times 2147483647 ms is 36507221999 ms, or
    // 10140:53:41, far beyond 32 bits; one millisecond more would make it :42, so the line of x's
    // with its 1 must not count.
    EXPECT_EQ(testsupport::lines_of(listed()),
              (std::vector<std::string>{
                  "began                     lasted  games            best  recording",
                  "2026-12-21 14:05:33            ?      ?               ?  " + path +
                      "2026-12-21T14-05-33Z-2.rec",
                  "2026-12-21 14:05:33         1:03      2              30  " + path +
                      "2026-12-21T14-05-33Z.rec",
                  "2026-12-20 10:00:00         0:05      1              -7  " + path +
                      "2026-12-20T10-00-00Z.rec",
                  "2026-12-19 10:00:00  10140:53:41      0  -1234567890123  " + path +
                      "2026-12-19T10-00-00Z.rec",
              }));
}

}  // namespace
