#pragma once
// What mirvanto-sim knows of the game beyond the platform: the state line
// (written by the game, app/allapotsor.h), and the commands that set the
// stage (`set`, `add`, `clear`) and queue random values (`rand`).
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/alkalmazas.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_host.h"

namespace simtool {

// The program's own commands; empty when it went well, otherwise the problem.
std::optional<std::string> set_command(Allapot& a, sim::Arguments& args);
std::optional<std::string> add_command(Allapot& a, sim::Arguments& args);
std::optional<std::string> clear_command(Allapot& a, sim::Arguments& args);
std::optional<std::string> rand_command(Allapot& a, sim::Arguments& args);

// The game run on the scripted platform.
class GameProgram final : public sim::Program {
  public:
    GameProgram(sim::SimHost& host, Alkalmazas& program) : host_(host), program_(program) {}

    int run() override { return WinMain(host_, program_); }
    bool knows(std::string_view name) const override;
    std::optional<std::string> execute(const sim::Command& command, std::ostream& out) override;
    std::string state_line() override;

  private:
    sim::SimHost& host_;
    Alkalmazas& program_;
};

}  // namespace simtool
