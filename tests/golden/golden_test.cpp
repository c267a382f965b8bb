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
        EXPECT_TRUE(replay.expected == expected)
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

}  // namespace
