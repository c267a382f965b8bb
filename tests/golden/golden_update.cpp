// make golden: replays every golden run and writes its expected file, and its
// recording's expect lines, again; says what changed.
#include <iostream>

#include "tests/golden/golden.h"
#include "tests/support/scratch_dir.h"

int main() {
    int changed = 0;
    for (const std::filesystem::path& recording : golden::recordings(GOLDEN_FOLDER)) {
        testsupport::ScratchDir scratch;
        const std::string name = recording.stem().string();
        const std::string before = golden::read_file(recording);
        const golden::Replay replay = golden::replay(name, before, scratch.path());
        if (!replay.error.empty()) {
            std::cerr << name << ".rec does not replay: " << replay.error;
            return 1;
        }
        const auto expected_file = std::filesystem::path(recording).replace_extension(".expected");
        const std::string expected = golden::read_file(expected_file);
        if (replay.expected == expected && replay.recording == before) {
            std::cout << name << ": unchanged\n";
            continue;
        }
        ++changed;
        std::cout << name << ": changed, " << golden::first_difference(expected, replay.expected)
                  << "\n"
                  << golden::diff(expected, replay.expected, scratch.path(), 40);
        if (!golden::write_file(expected_file, replay.expected) ||
            !golden::write_file(recording, replay.recording)) {
            std::cerr << name << ": cannot write its files\n";
            return 1;
        }
    }
    std::cout << changed << " golden run(s) written again\n";
    return 0;
}
