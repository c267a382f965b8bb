#pragma once
// Text from outside (a file's name, a path from the environment, a word of a
// script) as a message shows it on a terminal: every byte that is not
// printable ASCII as \xNN, so that nothing it holds can move the cursor,
// ring the bell or break a line.
#include <string>
#include <string_view>

namespace platform {

void append_printable(std::string& out, unsigned char c);
std::string printable(std::string_view text);

}  // namespace platform
