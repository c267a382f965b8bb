// The golden runs of this folder replay as they did when they were written
// down; `make golden` writes them again after a change that is meant.
#include <gtest/gtest.h>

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

}  // namespace
