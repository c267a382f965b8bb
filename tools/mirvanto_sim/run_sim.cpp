/*
 * Runs the game under a script read from a stream and gives back the exit status; run_sim_script()
 * does the same with strings, collecting both outputs.
 */
#include "tools/mirvanto_sim/run_sim.h"

#include <memory>
#include <sstream>

#include "app/alkalmazas.h"
#include "platform/base/program_name.h"
#include "platform/sim/sim_host.h"
#include "tools/mirvanto_sim/game_program.h"

namespace simtool {

int run_sim(std::istream& script, std::ostream& out, std::ostream& err) {
    platform::set_program_name(program_name);
    // The order matters: the program is built on the host, and the game refers to both.
    sim::SimHost host(script, out, err);
    // The program keeps its pictures and lists for the whole run: off the stack.
    auto program = std::make_unique<Alkalmazas>(host);
    GameProgram game(host, *program);
    return host.run(game);
}

SimResult run_sim_script(std::string_view script) {
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    SimResult result;
    result.status = run_sim(in, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace simtool
