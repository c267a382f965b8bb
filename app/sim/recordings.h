#pragma once
// The recordings the game keeps for its player: every run of the program in
// which a game began is written down, all its games in one file, in the
// folder of the game's state, the newest kept and the oldest removed, to be
// listed (mirvanto --list) and watched again (mirvanto --replay last).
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

// The recording of the run that started at `started` (seconds since the
// epoch), as the recorder writes it. Until a game begins its lines wait
// here, and a run that ends before then keeps nothing and removes nothing.
// Whatever goes wrong is told on `err`, once, each message naming its file,
// and the game goes on (unkept, when the recording cannot be written).
class KeptRun final : public std::streambuf {
  public:
    KeptRun(std::int64_t started, std::ostream& err) : started_(started), err_(err) {}
    KeptRun(const KeptRun&) = delete;
    KeptRun& operator=(const KeptRun&) = delete;

    // A game has begun: makes the folder, removes the oldest recordings so
    // that with this one `kept_games` are kept (one that cannot be removed
    // stays, and the next oldest goes), and writes what waited into a file
    // of a name of its own. After the first, a no-op.
    void game_begun();
    // The file the run is kept in; empty before then, or when it cannot be.
    std::string path() const { return file_ ? file_->path() : std::string(); }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
    int sync() override;

  private:
    void tell(std::string_view problem) const;

    std::int64_t started_;
    std::ostream& err_;
    bool begun_ = false;
    std::string held_;  // what was written before a game began
    std::unique_ptr<files::LineFile> file_;
};

// The newest kept recording; none, told on `err`, when none is kept or the
// folder cannot be read.
std::optional<std::string> last_kept(std::ostream& err);

// What the list says of one kept run, read from its whole lines only (a
// line cut short, as a run that died mid-line leaves, says nothing).
struct RunSummary {
    std::uint64_t length_ms = 0;
    int games = 0;                  // how many games began in it
    std::optional<long long> best;  // the best score reached, when it says
};

// None when it is in a format this program does not play, or holds a line
// longer than any recording's.
std::optional<RunSummary> summarize_run(std::istream& recording);

// The kept runs, newest first: when each began (local time), how long it
// lasted, how many games it held, the best score reached and its file. The
// exit status: 1 when the folder cannot be read.
int list_kept(std::ostream& out, std::ostream& err);

}  // namespace simtool
