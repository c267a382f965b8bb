/*
 * Puts both sides of a comparison in the same words: trace_line writes a live message as a line,
 * message_lines picks such lines out of the simulator's output. A kind added to one must be added
 * to the other.
 */
#include "tests/record/traces.h"

#include <cstdio>
#include <sstream>

namespace recordtest {

std::optional<std::string> trace_line(const platform::Message& message) {
    char key[16];
    switch (message.kind) {
        case platform::MessageKind::timer:
            return "timer " + std::to_string(message.param);
        case platform::MessageKind::paint:
            return "paint";
        case platform::MessageKind::key_down:
            // CTRL, 0x11, gives "key 0x11". Even eight hex digits fit: 14 characters and the
            // closing null.
            std::snprintf(key, sizeof key, "key 0x%02x", unsigned(message.param));
            return key;
        default:
            return std::nullopt;
    }
}

std::vector<std::string> message_lines(const std::string& events) {
    std::vector<std::string> kept;
    std::istringstream in(events);
    for (std::string line; std::getline(in, line);) {
        if (line == "paint" || line.starts_with("timer ") || line.starts_with("key ") ||
            line.starts_with("question ")) {
            kept.push_back(line);
        }
    }
    return kept;
}

}  // namespace recordtest
