#pragma once
// The messages that reached a window, in the words of mirvanto-sim's
// `events`, so that a recorded session and its replay compare line for line.
#include <optional>
#include <string>
#include <vector>

#include "platform/host/message.h"

namespace recordtest {

// "timer 1", "paint", "key 0x11"; nothing for the messages `events` leaves out.
std::optional<std::string> trace_line(const platform::Message& message);

// Of an `events` output, the lines of the messages above and of the questions.
std::vector<std::string> message_lines(const std::string& events);

}  // namespace recordtest
