#pragma once
// Every line a program writes for its user on standard error begins with the
// program's name, as command-line tools' lines do. Each program names itself
// once, in its main function.
#include <string_view>

namespace platform {

// The name set last; until one is set, the name the program was started by.
// The text must outlive the program (a literal).
std::string_view program_name();
void set_program_name(std::string_view name);

}  // namespace platform
