// The game in a real window; or a game recorded there, watched again.
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/sim/recorded_game.h"
#include "app/sim/recordings.h"
#include "app/sim/run_sim.h"
#include "assets/beepitett.h"
#include "description.h"
#include "gfx/kepek.h"
#include "languages.h"
#include "platform/base/printable.h"
#include "platform/base/program_name.h"
#include "platform/cli/command_line.h"
#include "platform/files/fan_out.h"
#include "platform/files/line_file.h"
#include "platform/gdi/font_match.h"
#include "platform/loop/recorder.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/sdl.h"
#include "release.h"
#include "sound/hangok.h"

namespace {

// The help: the usage line, the game's description, then these, with the
// languages and the files the game reads between them.
constexpr std::string_view hasznalatisor =
    "usage: mirvanto [--no-keep] [--record FILE]\n"
    "       mirvanto --replay FILE|last [--exit-at-end] | --list | --help | --version\n\n";

constexpr std::string_view hasznalat = R"(
The window fills the screen and opens on the title screen; any key but ESC
starts a game.

Keys:
  arrow keys   fly; LEFT or RIGHT against the ship's facing turns it first
  CTRL         fire
  ESC          quit, after a question in a game, at once on the title screen
  P, Pause     in play: pause, and again resume ("Paused" shows meanwhile)
  Alt+Enter    full screen on or off
  Alt+F4       close the window at once, as its close box does
In a question: I or N answer Yes (Igen) or No (Nem), Y or N in English; LEFT,
RIGHT and TAB move between the buttons, RETURN and SPACE press one.

Language: Hungarian, the game's own, or )";

// After the languages of po/LINGUAS.
constexpr std::string_view hasznalatnyelvek = R"( where the locale
asks for it (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; a C or POSIX locale keeps
Hungarian).

Gamepads, plugged in at any time (held buttons repeat as held keys do):
  d-pad, left stick  the arrow keys; in a question, left and right move
  A                  CTRL; a new game on the title screen; in a question,
                     presses the button that has the focus
  right trigger      CTRL
  Start              a new game on the title screen, ESC in play
  Back               ESC
  B                  No (Nem) in a question
A pad SDL does not know is mapped by SDL_GAMECONTROLLERCONFIG or by
$XDG_CONFIG_HOME/mirvanto/gamecontrollerdb.txt (~/.config by default).

Files: the game reads its bitmaps and wave files from the working directory
when they are there, and otherwise uses the copies built into it:
)";

constexpr std::string_view hasznalatvege = R"(
Every game played is kept, written down in $XDG_STATE_HOME/mirvanto/recordings
(~/.local/state/mirvanto/recordings): one file a run of the program, holding
every game played in it, named by the time the run began (UTC; after the
newest kept, when the clock stands before it). The newest 20 stay; older
ones are removed as a run's first game begins. A run closed before any game
began keeps nothing and removes nothing.

Options:
  --help          print this help and exit
  --version       print the version and exit
  --record FILE   play, and write the game down in FILE as it goes: a script
                  that replays it exactly (mirvanto-sim FILE, or --replay);
                  a FILE already there is replaced once the game has begun,
                  never one of the files above in the working directory
  --no-keep       do not keep this game among the recordings
  --replay FILE   watch a recorded game again in a window, at its own pace:
                  SPACE pauses and resumes, RIGHT and LEFT (or + and -) play
                  it twice as fast or half as fast (1/4x to 64x), . plays one
                  frame on while paused, HOME starts it again, ESC or the
                  close box stop it; the window is the game's, Alt+Enter
                  too, and says over the picture where the replay stands, as
                  the title does. At the end the last frame stays until HOME
                  plays it again or ESC closes it. FILE is a regular file
                  ("-" too is a name, and ./last is the file last); the
                  replay writes no file, so frame lines are skipped
  --replay last   the same for the newest game kept
  --exit-at-end   with --replay: close the window at the end at once, for
                  scripts
  --list          list the runs kept, newest first: when each began, how
                  long it lasted, how many games it held, the best score
                  reached in it and its file

Exit status: 0 when the game ends; 1 when it cannot open a window, when the
recording could not be written (the game goes on), when a replay does not
match this program, or when --list cannot read the folder; 2 for a mistake
on the command line, a --record FILE the game reads, or a --replay FILE that
is no recording (a bad line, as one cut mid-line has, or a format of a later
release).
)";

// Names in lines of at most 76 characters, each indented by two.
std::string sorokba(const std::vector<std::string_view>& nevek) {
    std::string sorok;
    std::string sor;
    for (const std::string_view nev : nevek) {
        if (!sor.empty() && sor.size() + 1 + nev.size() > 76) {
            sorok += sor + "\n";
            sor.clear();
        }
        sor += (sor.empty() ? "  " : " ") + std::string(nev);
    }
    return sorok + sor + "\n";
}

// The bitmaps, then the sounds.
std::string fajllista() {
    std::vector<std::string_view> kepek;
    for (const Kepfajl& f : kepfajlok) {
        kepek.push_back(f.fajl);
    }
    std::vector<std::string_view> hangfajlok;
    for (const Hang& h : hangok) {
        hangfajlok.push_back(h.fajl);
    }
    return sorokba(kepek) + sorokba(hangfajlok);
}

std::string hasznalatszoveg() {
    return std::string(hasznalatisor) + std::string(program_description) + std::string(hasznalat) +
           std::string(language_names) + std::string(hasznalatnyelvek) + fajllista() +
           std::string(hasznalatvege);
}

constexpr cli::Option opciok[] = {
    {"--record", "FILE"}, {"--no-keep", ""},     {"--replay", "FILE"},
    {"--list", ""},       {"--exit-at-end", ""},
};

// The recording's first lines: what it is, and the release that wrote it.
std::string felvetelfejlec() {
    std::string fejlec = "# A game of Mirvanto, recorded in its window by mirvanto ";
    fejlec += release_version;
    fejlec +=
        ". It replays\n"
        "# exactly: mirvanto-sim FILE checks every expect line (exit 1 at the first that\n"
        "# does not hold), and mirvanto --replay FILE shows it again.\n";
    return fejlec;
}

// A game as it is played, written down by the recorder when there is one;
// `kezdodik` is told as the first game begins.
int jatszma(loop::Recorder* rogzito, const std::function<void()>& kezdodik) {
    // A gamepad's Start begins a game on the title screen, and asks to
    // leave in play; P pauses in play only.
    const Allapot* futo = nullptr;
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), programikon().front().bytes, rogzito,
                         simtool::game_catalogues().from_environment(std::cerr),
                         [&futo] { return futo != nullptr && futo->jatekallapota != 1; });
    return simtool::play_recorded(*host, rogzito, felvetelfejlec(), &futo, kezdodik);
}

// A game written down in the file asked for, if one is, and kept among the
// player's recordings unless that is turned off. Never over a file the game
// reads; a file that is there already is replaced only once the game has
// begun; a write that fails is told once, and the game goes on without that
// recording.
int jatek(std::optional<std::string_view> fajlnev, bool megorzes) {
    const std::string_view nev = platform::program_name();
    std::optional<files::LineFile> fajl;
    if (fajlnev) {
        if (const auto olvasott = files::names_local_file(*fajlnev, beepitettfajlok())) {
            std::cerr << nev << ": --record " << platform::printable(*fajlnev)
                      << ": the game reads " << *olvasott
                      << " from the working directory; record into another file" << std::endl;
            return cli::exit_usage;
        }
        if (const std::string miert = files::check_writable(*fajlnev); !miert.empty()) {
            std::cerr << nev << ": cannot write " << platform::printable(*fajlnev) << ": " << miert
                      << std::endl;
            return 1;
        }
        fajl.emplace(std::string(*fajlnev), [&](const std::string& miert) {
            std::cerr << nev << ": cannot write " << platform::printable(*fajlnev) << ": " << miert
                      << "; the recording stops here" << std::endl;
        });
    }
    const std::unique_ptr<simtool::KeptRun> megorzott =
        megorzes ? std::make_unique<simtool::KeptRun>(std::time(nullptr), std::cerr) : nullptr;
    std::vector<std::streambuf*> kimenetek;
    if (fajl) {
        kimenetek.push_back(&*fajl);
    }
    if (megorzott) {
        kimenetek.push_back(megorzott.get());
    }
    if (kimenetek.empty()) {
        return jatszma(nullptr, {});
    }
    files::FanOut mindegyik(kimenetek);
    std::ostream kimenet(&mindegyik);
    loop::Recorder rogzito(kimenet);
    const int kod = jatszma(&rogzito, [&megorzott] {
        if (megorzott) {
            megorzott->game_begun();
        }
    });
    return kod == 0 && fajl && fajl->failed() ? 1 : kod;
}

// Where a replayed script's own output goes: nobody reads it in the window,
// yet a script that asks for a state line is a good script, and an output
// that refused it would end the replay as output that cannot be written.
class Semmibe final : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The recording in `fajlnev`, named `nev` in the window's title; the window
// closes at the end at once when `vegen_kilep`.
int visszajatszas(std::string_view fajlnev, std::string_view nev, bool vegen_kilep) {
    // A recording is a regular file ("-" is one more name); one that cannot
    // be read, or that a later release wrote, opens no window.
    const std::optional<sim::RecordingSummary> felvetel =
        simtool::read_recording(fajlnev, std::cerr);
    if (!felvetel) {
        return cli::exit_usage;
    }
    std::string cim = "mirvanto --replay ";
    cim += nev;
    const std::unique_ptr<loop::Watcher> ablak = sdl::open_replay_window(
        beepitettfajlok(), {.title = cim,
                            .length_ms = felvetel->length_ms,
                            .icon = programikon().front().bytes,
                            .words = simtool::game_catalogues().from_environment(std::cerr),
                            .exit_at_end = vegen_kilep});
    if (!ablak) {
        return 1;
    }
    Semmibe semmi;
    std::ostream kimenet(&semmi);
    // The player may ask for it from its start again, as often as wanted.
    int kod = 0;
    do {
        std::optional<files::OpenFile> fajl = simtool::open_script(fajlnev, std::cerr);
        if (!fajl) {
            return cli::exit_usage;
        }
        kod = simtool::run_sim_file(std::move(*fajl), kimenet, std::cerr, ablak.get());
    } while (ablak->restarting());
    return kod;
}

}  // namespace

int main(int argc, char** argv) {
    platform::set_program_name("mirvanto");
    // The window draws the title in its own family where the system has it,
    // and a replay in the window as the game showed it there.
    gdi::use_installed_families(gdi::find_installed_family);
    const std::string sugo = hasznalatszoveg();
    const cli::Program leiras{
        .name = platform::program_name(),
        .version = release_version,
        .usage = sugo,
        .notice = release_notice,
        .options = opciok,
    };
    const auto parancssor = cli::read(leiras, argc, argv, std::cout, std::cerr);
    if (const int* kilepes = std::get_if<int>(&parancssor)) {
        return *kilepes;
    }
    const cli::Arguments& p = std::get<cli::Arguments>(parancssor);
    const bool nezes = p.given("--replay") || p.given("--list");
    if (int(p.given("--record")) + int(p.given("--replay")) + int(p.given("--list")) > 1 ||
        (nezes && p.given("--no-keep")) || (p.given("--exit-at-end") && !p.given("--replay"))) {
        std::cerr << leiras.name
                  << ": --record, --replay and --list go one at a time, --no-keep only with "
                     "a game played, and --exit-at-end only with --replay; try '"
                  << leiras.name << " --help'" << std::endl;
        return cli::exit_usage;
    }
    if (p.given("--list")) {
        return simtool::list_kept(std::cout, std::cerr);
    }
    if (const auto fajl = p.value("--replay")) {
        const bool vegen_kilep = p.given("--exit-at-end");
        if (*fajl != "last") {
            return visszajatszas(*fajl, *fajl, vegen_kilep);
        }
        const std::optional<std::string> utolso = simtool::last_kept(std::cerr);
        if (!utolso) {
            return cli::exit_usage;
        }
        return visszajatszas(*utolso, std::filesystem::path(*utolso).filename().string(),
                             vegen_kilep);
    }
    return jatek(p.value("--record"), !p.given("--no-keep"));
}
