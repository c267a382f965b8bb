// The golden runs of this folder replay as they did when they were written
// down; `make golden` writes them again after a change that is meant.
#include <gtest/gtest.h>

#include "app/sim/run_sim.h"
#include "tests/golden/golden.h"
#include "tests/support/scratch_dir.h"

namespace {

TEST(Golden, EveryRecordingReplaysAsItsExpectedFileSays) {
    const std::vector<std::filesystem::path> recordings = golden::recordings(GOLDEN_FOLDER);
    ASSERT_FALSE(recordings.empty());
    for (const std::filesystem::path& recording : recordings) {
        testsupport::ScratchDir scratch;
        const std::string name = recording.stem().string();
        const golden::Replay replay =
            golden::replay(name, golden::read_file(recording), scratch.path());
        ASSERT_EQ(replay.error, "") << name;
        const auto expected_file = std::filesystem::path(recording).replace_extension(".expected");
        const std::string expected = golden::read_file(expected_file);
        EXPECT_TRUE(golden::agrees(expected, replay.expected))
            << expected_file.string() << " differs from the replay of " << recording.string()
            << " (make golden writes it again when the change is meant),\n"
            << golden::first_difference(expected, replay.expected) << ":\n"
            << golden::diff(expected, replay.expected, scratch.path(), 60);
    }
}

// The recordings release 1.2.0 made, as it made them: not a byte of them may
// change, and each replays with every one of its own expect lines holding.
// A release that broke one would break the recordings its players kept.
TEST(Golden, TheRecordingsOfRelease120ReplayExactlyAsTheyWereMade) {
    struct Frozen {
        const char* name;
        const char* hash;  // of the file's bytes
    };
    const std::vector<Frozen> made_by_120 = {
        {"pickups", "f210ef0c0bfa127a"},
        {"title_again", "49d208c5bc273c50"},
        {"window", "ca1fb09394c2466a"},
    };
    std::vector<std::string> in_format_1;
    for (const std::filesystem::path& recording : golden::recordings(GOLDEN_FOLDER)) {
        if (golden::frozen(golden::read_file(recording))) {
            in_format_1.push_back(recording.stem().string());
        }
    }
    std::vector<std::string> names;
    for (const Frozen& f : made_by_120) {
        names.push_back(f.name);
        const std::string recording = golden::read_file(std::filesystem::path(GOLDEN_FOLDER) /
                                                        (std::string(f.name) + ".rec"));
        EXPECT_EQ(golden::fnv_hash(recording), f.hash) << f.name << ".rec has changed";
        const simtool::SimResult run = simtool::run_sim_script(recording);
        EXPECT_EQ(run.err, "") << f.name;
        EXPECT_EQ(run.status, 0) << f.name;
    }
    // Every recording without a format line is one of them: a new golden
    // run is written in the current format.
    EXPECT_EQ(in_format_1, names);
}

// A later release's state line may grow inside its objects and its lists'
// records: a frozen recording then holds fewer keys there than the line.
// Taking keys out of its expect lines is the same difference seen from the
// other side, so each frozen recording, so thinned, must still replay, and a
// value changed inside must still be found, by its path.
TEST(Golden, TheRecordingsOfRelease120CheckWhatTheyHoldInsideAGrownLine) {
    // Every `what`, and after it what stands before the next of `upto`.
    const auto without = [](std::string text, const std::string& what, const char* upto) {
        for (std::size_t at; (at = text.find(what)) != std::string::npos;) {
            text.erase(at, text.find_first_of(upto, at + what.size()) - at);
        }
        return text;
    };
    const auto changed = [](std::string text, const std::string& at, const std::string& to) {
        const std::size_t found = text.find(at);
        return found == std::string::npos ? text : text.replace(found, at.size(), to);
    };
    struct Change {
        std::string at, to, path;
    };
    const std::vector<Change> changes = {
        {R"("ufo.bmp":[36,15])", R"("ufo.bmp":[36,16])", "images.ufo.bmp[1]: got 15, want 16"},
        {R"("csillagok":[{"xhely":)", R"("csillagok":[{"xhely":-)", "csillagok[0].xhely: got "},
    };
    for (const char* name : {"pickups", "title_again", "window"}) {
        const std::string recording =
            golden::read_file(std::filesystem::path(GOLDEN_FOLDER) / (std::string(name) + ".rec"));
        // Inside `images`, a bitmap the line names that the recording does
        // not; inside every star's record, a field the recording lacks.
        const std::string older =
            without(without(recording, R"("akna.bmp":[15,15],)", "\""), R"(,"yseb":)", "}");
        ASSERT_NE(older.find(R"("images":{"pluszelet.bmp")"), std::string::npos) << name;
        ASSERT_EQ(older.find("yseb"), std::string::npos) << name;
        const simtool::SimResult passes = simtool::run_sim_script(older);
        EXPECT_EQ(passes.err, "") << name;
        EXPECT_EQ(passes.status, 0) << name;
        for (const Change& change : changes) {
            const simtool::SimResult fails =
                simtool::run_sim_script(changed(older, change.at, change.to));
            EXPECT_EQ(fails.status, 1) << name << ": " << change.path;
            EXPECT_NE(fails.err.find("state differs at " + change.path), std::string::npos)
                << name << ": " << fails.err;
        }
    }
}

}  // namespace
