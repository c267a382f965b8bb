#pragma once
// The game played on a host, written down as it goes as a script that
// replays it exactly: what mirvanto --record and the page's ?record share.
#include <functional>
#include <string_view>

#include "model/allapot.h"
#include "platform/host/host.h"
#include "platform/loop/recorder.h"

namespace simtool {

// Runs the game's WinMain on `host` and gives its exit code. With a
// recorder (already attached to the host), the script begins with
// `heading`, checks the state line every ten seconds and at the end, and
// says in comments what happened. While the game runs, `*running` (if
// given) points to its state, for a host that reads it: the pads' Start.
// `game_begun` (if given) is called once, as the first game begins.
int play_recorded(platform::Host& host, loop::Recorder* recorder, std::string_view heading,
                  const Allapot** running = nullptr, const std::function<void()>& game_begun = {});

}  // namespace simtool
