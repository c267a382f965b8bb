#pragma once
// Lines for the user on standard error begin with the program's name, as
// command-line tools' do.
#include <cerrno>
#include <string_view>

namespace sdl {

inline std::string_view program_name() {
    return program_invocation_short_name;
}

}  // namespace sdl
