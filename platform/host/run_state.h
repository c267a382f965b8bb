#pragma once
// What the platform knows of a run, for the state line that the scripted
// platform prints and recordings of real sessions compare: the program's
// time, whether it runs, its timers and the questions open.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RunState {
    std::uint64_t time_ms = 0;  // since the window was created
    bool started = false;       // the window has been created
    bool running = false;       // and the message loop goes on
    std::optional<int> exit_code;
    std::map<std::uint32_t, std::uint32_t> timers;  // running ones: id to period
    std::vector<std::string> questions;             // the open ones, outermost first
};

}  // namespace platform
