#pragma once
// The recordings the game keeps for its player: every game played is written
// down in the folder of the game's state, the newest kept and the oldest
// removed, to be listed (mirvanto --list) and watched again (mirvanto
// --replay last).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/kept_files.h"
#include "platform/files/line_file.h"

namespace simtool {

constexpr std::size_t kept_games = 20;
constexpr std::string_view kept_extension = ".rec";

// $XDG_STATE_HOME/mirvanto/recordings, or ~/.local/state/mirvanto/recordings.
files::Folder kept_folder();

// Keeps the game that starts now, at `started` (seconds since the epoch):
// makes the folder and removes the oldest recordings, so that with this one
// `kept_games` are kept; the file its recording goes to, made with the first
// line. Null when the game cannot be kept. Whatever goes wrong, now or while
// the game goes on, is told once on `err`, and the game goes on unkept.
std::unique_ptr<files::LineFile> keep_game(std::int64_t started, std::ostream& err);

// The newest kept recording; none, told on `err`, when none is kept.
std::optional<std::string> last_kept(std::ostream& err);

// The kept recordings, newest first: when each game started (local time),
// how long it lasted, its final score and its file. The exit status.
int list_kept(std::ostream& out, std::ostream& err);

}  // namespace simtool
