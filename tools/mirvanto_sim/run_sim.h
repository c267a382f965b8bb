#pragma once
// mirvanto-sim in-process: the game's own WinMain on the scripted platform,
// driven by a script.
#include <iosfwd>
#include <string>
#include <string_view>

namespace simtool {

// The name that begins each of the program's messages.
constexpr std::string_view program_name = "mirvanto-sim";

// Runs the whole script; gives the exit status (0 ran, 2 bad script).
int run_sim(std::istream& script, std::ostream& out, std::ostream& err);

struct SimResult {
    std::string out;
    std::string err;
    int status = 0;
};

// The same, for tests: the script as text, the output as text.
SimResult run_sim_script(std::string_view script);

}  // namespace simtool
