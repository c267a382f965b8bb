// make golden: replays every golden run and writes its expected file, and its
// recording's expect lines (but for the frozen recordings of release 1.2.0),
// again; says what changed.
#include <iostream>

#include "app/sim/run_sim.h"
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
        // A recording of release 1.2.0 stays as it was made, and must replay
        // so; only what its replay gives is written again.
        const bool frozen = golden::frozen(before);
        if (frozen) {
            const simtool::SimResult own = simtool::run_sim_script(before);
            if (own.status != 0) {
                std::cerr << name << ".rec, made by release 1.2.0, no longer replays with its "
                          << "own expect lines holding: " << own.err;
                return 1;
            }
        }
        const auto expected_file = std::filesystem::path(recording).replace_extension(".expected");
        const std::string expected = golden::read_file(expected_file);
        if (replay.expected == expected && (frozen || replay.recording == before)) {
            std::cout << name << ": unchanged\n";
            continue;
        }
        ++changed;
        std::cout << name << ": changed, " << golden::first_difference(expected, replay.expected)
                  << "\n"
                  << golden::diff(expected, replay.expected, scratch.path(), 40);
        if (!golden::write_file(expected_file, replay.expected) ||
            (!frozen && !golden::write_file(recording, replay.recording))) {
            std::cerr << name << ": cannot write its files\n";
            return 1;
        }
    }
    std::cout << changed << " golden run(s) written again\n";
    return 0;
}
