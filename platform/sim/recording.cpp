/*
 * Reads what a script tells of itself without running it: the commands are looked at once, in
 * order, and an opening `format` that cannot be played ends the reading early.
 */
#include "platform/sim/recording.h"

#include <limits>

#include "platform/loop/recorder.h"

namespace sim {

std::optional<std::string> read_format(Arguments& args, std::int64_t& format) {
    const std::int64_t n = args.number("N", 1, std::numeric_limits<std::int64_t>::max());
    // `number` gives 0 after an error, so `n` counts only once `finish` has agreed; until then
    // `format` stays untouched.
    if (!args.finish()) {
        return args.error();
    }
    if (n > loop::recording_format) {
        std::string problem = "recording format ";
        problem += std::to_string(n);
        problem += " is newer than this program's (";
        problem += std::to_string(loop::recording_format);
        problem += "): a later release plays it";
        return problem;
    }
    format = n;
    return std::nullopt;
}

std::uint64_t time_passed(const Command& command) {
    // The command's name is the first word, so exactly one argument is taken. A value outside 0 to
    // 2147483647 adds nothing to the sum.
    if (command.words.size() != 2) {
        return 0;
    }
    const ParsedNumber ms = parse_number(command.words[1]);
    const bool ok = ms.status == NumberStatus::ok && ms.value >= 0 &&
                    ms.value <= std::numeric_limits<std::int32_t>::max();
    return ok ? std::uint64_t(ms.value) : 0;
}

RecordingSummary summarize_recording(std::istream& script) {
    RecordingSummary summary;
    ScriptReader reader(script);
    bool first = true;
    while (const std::optional<Command> command = reader.next()) {
        const std::string& name = command->name();
        // Only the first command can name the format; a later `format` is passed over here.
        if (first && name == "format") {
            Arguments args(*command);
            if (std::optional<std::string> problem = read_format(args, summary.format)) {
                summary.problem_line = command->line;
                summary.problem = std::move(*problem);
                return summary;
            }
        } else if (name == "advance" || name == "wait") {
            summary.length_ms += time_passed(*command);
        } else if (name == "expect") {
            // Each `expect` replaces the one before, so the last remains.
            summary.last_state = command->rest;
        }
        first = false;
    }
    return summary;
}

}  // namespace sim
