#pragma once
// The state line: the whole game state, with what the platform knows of the
// run, as one line of JSON with its keys in a fixed order. mirvanto-sim
// prints it, and a recording of a real session checks its replay against it,
// so both programs write it here.
#include <string>

#include "app/alkalmazas.h"
#include "platform/host/run_state.h"

// Without the line's end.
std::string allapotsor(const Alkalmazas& program, const platform::RunState& futas);
