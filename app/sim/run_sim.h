#pragma once
// mirvanto-sim in-process: the game's own WinMain on the scripted platform,
// driven by a script.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/builtin_files.h"
#include "platform/intl/catalogues.h"
#include "platform/sim/recording.h"

namespace loop {
class Watcher;
}

namespace simtool {

// The name that begins each of the program's messages.
constexpr std::string_view program_name = "mirvanto-sim";

// The game's catalogues, where the running program finds them: its texts
// are written in Hungarian, and each other language's words for them are
// filed under the game's name. For both programs.
intl::Catalogues game_catalogues();

// Runs the whole script; gives the exit status (0 ran, 1 an expect did not
// hold, 2 bad script, 3 the output could not be written). A watcher shows the
// run at its own pace: it is a replay, which writes no file, so its `frame`
// lines are skipped (the first says so on `err`). A script's `language` is
// read from `catalogues`, by default the game's.
int run_sim(std::istream& script, std::ostream& out, std::ostream& err,
            loop::Watcher* watcher = nullptr,
            std::optional<intl::Catalogues> catalogues = std::nullopt);

// A script longer than this is surely no script.
constexpr std::size_t max_script_bytes = std::size_t(1) << 30;

// The script file `path`: a regular file within the limit, opened. Nothing
// when it is not one or cannot be opened, said on `err` with the reason.
std::optional<files::OpenFile> open_script(std::string_view path, std::ostream& err);

// Runs the script of an open file.
int run_sim_file(files::OpenFile script, std::ostream& out, std::ostream& err,
                 loop::Watcher* watcher = nullptr);

// The program as its command line runs it: the script from the file `path`,
// or from standard input for "-". A file that is not a regular file within
// the limit, or cannot be opened, is a bad script.
int run_sim_file(std::string_view path, std::ostream& out, std::ostream& err);

// A recording read through before it is played, for what it says of itself
// (its length, its last state). Empty, with the reason on `err` as the run
// would give it, when it cannot be opened as open_script opens it, or is in
// a format this program does not play.
std::optional<sim::RecordingSummary> read_recording(std::string_view path, std::ostream& err);

struct SimResult {
    std::string out;
    std::string err;
    int status = 0;
};

// The same, for tests, as mirvanto-sim: the script as text, the output as text.
SimResult run_sim_script(std::string_view script,
                         std::optional<intl::Catalogues> catalogues = std::nullopt);

}  // namespace simtool
