// Any bytes at all as what `mirvanto --list` reads of a kept game: its first
// line as the file's name, the rest as the recording. The name is a kept
// name only as the game writes one, and the summary of the recording is
// taken from its whole lines alone, whatever they hold.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/sim/recordings.h"
#include "platform/files/kept_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\n');
    const std::string_view name = input.substr(0, end);
    if (const auto kept = files::parse_kept_name(name, ".rec")) {
        if (files::kept_name(kept->started, kept->sequence, ".rec") != name) {
            __builtin_trap();
        }
    }
    const std::string recording(end == std::string_view::npos ? "" : input.substr(end + 1));
    std::istringstream whole(recording);
    const std::optional<simtool::RunSummary> run = simtool::summarize_run(whole);
    if (run && run->games < 0) {
        __builtin_trap();
    }
    // A line cut short says nothing: the same recording with more bytes
    // after its last line's end reads the same.
    const std::size_t last = recording.rfind('\n');
    if (run && last != std::string::npos && last + 1 < recording.size()) {
        std::istringstream whole_lines(recording.substr(0, last + 1));
        const std::optional<simtool::RunSummary> same = simtool::summarize_run(whole_lines);
        if (!same || same->games != run->games || same->best != run->best ||
            same->length_ms != run->length_ms) {
            __builtin_trap();
        }
    }
    return 0;
}
