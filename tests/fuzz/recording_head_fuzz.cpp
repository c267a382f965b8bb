// Any bytes at all as the first lines of a recording, as `mirvanto --replay`
// reads one through before it opens a window: its format, its length and its
// last state. A format it refuses is told at its line, in printable words.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/sim/recording.h"
#include "platform/sim/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const sim::RecordingSummary summary = sim::summarize_recording(in);
    if (!summary.problem.empty()) {
        if (summary.problem_line < 1) {
            __builtin_trap();
        }
        for (char c : sim::printable(summary.problem)) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                __builtin_trap();
            }
        }
    } else if (summary.format < 1) {
        __builtin_trap();
    }
    return 0;
}
