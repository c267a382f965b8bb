#pragma once
// A game in the real host on SDL's display-less driver, started as
// app/main.cpp starts it and written down by the recorder as it goes, with
// a player's hand in the window procedure; and its replay on the scripted
// platform, to compare message for message.
#include <functional>
#include <string>
#include <vector>

namespace recordtest {

struct SdlSession {
    bool started = false;
    std::string recording;
    std::vector<std::string> trace;  // what the window got, in `events`' words
};

// `each_tick` plays after the n-th tick of timer 1 is handled (n from 1),
// until the program ends; `at_end` runs before the host goes.
SdlSession play_in_sdl_host(const std::function<void(int n)>& each_tick,
                            const std::function<void()>& at_end = {});

struct Replay {
    int status = 0;
    std::string err;
    std::vector<std::string> messages;  // as `trace` has them: no questions
};

Replay replay(const std::string& recording);

}  // namespace recordtest
