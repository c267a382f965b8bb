#pragma once
// A small program on the scripted platform, so that the platform's own rules
// are tested without the game: timer 1 every 25 ms asks for a paint; a paint
// colours pixel (3, 4) by the paint count; Q asks a question (and so does
// timer 9, once, started by T); ESC destroys the window; the answer of each
// question is played as a sound, "yes.wav", "no.wav" or "failed.wav".
// Its commands: `now` prints the clock, `rect` the window's rectangle, `seed`
// the clock the platform gives for seeding, `poll KEY` a poll of that key.
// Its state line: {"time":T,"paints":P,"timers":{"ID":MS,...}}.
#include <string>
#include <vector>

#include "platform/sim/sim_host.h"

namespace simtest {

class ToyProgram final : public sim::Program {
  public:
    explicit ToyProgram(sim::SimHost& host) : host_(host) {}

    int run() override;
    bool knows(std::string_view name) const override;
    std::optional<std::string> execute(const sim::Command& command, std::ostream& out) override;
    std::string state_line() override;

    bool returned = false;  // its loop ended and run() returned
    std::vector<loop::Answer> answers;
    int paints = 0;

  private:
    long procedure(const loop::Message& message);
    void ask(const std::string& text);

    sim::SimHost& host_;
};

struct ToyRun {
    std::string out;
    std::string err;
    int status = 0;
    bool returned = false;
    std::vector<loop::Answer> answers;
};

// Runs `script` on a fresh host with the toy program.
ToyRun run_toy(const std::string& script);

}  // namespace simtest
