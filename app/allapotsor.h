#pragma once
// The state line: the whole game state, with what the platform knows of the
// run, as one line of JSON with its keys in a fixed order. mirvanto-sim
// prints it, and a recording of a real session checks its replay against it,
// so both programs write it here.
#include <cstdint>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "platform/host/run_state.h"

// Without the line's end.
std::string allapotsor(const Alkalmazas& program, const platform::RunState& futas);

// What happened in the game since it was asked last, in a few words, for
// the comments of a recording: a new game, a ship lost or back, a pickup,
// the title screen again.
class Kronikas {
  public:
    std::vector<std::string> ujdonsagok(const Allapot& a);

  private:
    std::uint8_t jatekallapota_ = 0;
    bool urhajoletezik_ = false;
    std::uint8_t jatekoseletei_ = 3;
    std::uint8_t jatuzemanyaga_ = 0;
};
