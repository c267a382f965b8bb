#pragma once
// What a script says of itself as a recording: the format it is written in,
// and, read through without being run, how long it plays and the last state
// it checks.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/sim/script.h"

namespace sim {

// Reads the `format` command's N into `format`: empty when this program
// plays that format, otherwise the problem.
std::optional<std::string> read_format(Arguments& args, std::int64_t& format);

struct RecordingSummary {
    std::int64_t format = 1;  // a script that names none is in format 1
    // A format this program cannot play, or a bad `format` line: where and why.
    int problem_line = 0;
    std::string problem;
    std::uint64_t length_ms = 0;  // the virtual time its `advance` and `wait` let pass
    std::string last_state;       // what its last `expect` holds; empty when it has none
};

// The milliseconds an `advance` or a `wait` lets pass; none when it is bad.
std::uint64_t time_passed(const Command& command);

// Reads the script through; whatever else is wrong with it is left for the
// run to find, at its place.
RecordingSummary summarize_recording(std::istream& script);

}  // namespace sim
