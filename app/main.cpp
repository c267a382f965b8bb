// The game in a real window; or a game recorded there, watched again.
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"
#include "app/sim/run_sim.h"
#include "assets/beepitett.h"
#include "description.h"
#include "gfx/kepek.h"
#include "platform/base/program_name.h"
#include "platform/cli/command_line.h"
#include "platform/files/line_file.h"
#include "platform/loop/recorder.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/sdl.h"
#include "release.h"
#include "sound/hangok.h"

namespace {

// The help: the usage line, the game's description, then these, with the
// files the game reads between them.
constexpr std::string_view hasznalatisor =
    "usage: mirvanto [--help | --version | --record FILE | --replay FILE]\n\n";

constexpr std::string_view hasznalat = R"(
The window fills the screen and opens on the title screen; any key but ESC
starts a game.

Keys:
  arrow keys   fly; LEFT or RIGHT against the ship's facing turns it first
  CTRL         fire
  ESC          quit, after a question in a game, at once on the title screen
  Alt+Enter    full screen on or off
  Alt+F4       close the window at once, as its close box does
In a question: I or N answer Yes (Igen) or No (Nem); LEFT, RIGHT and TAB move
between the buttons, RETURN and SPACE press one.

Files: the game reads its bitmaps and wave files from the working directory
when they are there, and otherwise uses the copies built into it:
)";

constexpr std::string_view hasznalatvege = R"(
Options:
  --help          print this help and exit
  --version       print the version and exit
  --record FILE   play, and write the game down in FILE as it goes: a script
                  that replays it exactly (mirvanto-sim FILE, or --replay);
                  a FILE already there is replaced once the game has begun,
                  never one of the files above in the working directory
  --replay FILE   watch a recorded game again, at its own pace; ESC or the
                  close box stop it. FILE is a regular file ("-" too is a
                  name); the replay writes no file, so frame lines are skipped

Exit status: 0 when the game ends; 1 when it cannot open a window, when the
recording could not be written (the game goes on), or when a replay does not
match this program; 2 for a mistake on the command line, a --record FILE the
game reads, or a --replay FILE that is no recording (a bad line, as one cut
mid-line has).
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
           fajllista() + std::string(hasznalatvege);
}

constexpr cli::Option opciok[] = {
    {"--record", "FILE"},
    {"--replay", "FILE"},
};

constexpr std::string_view felvetelfejlec =
    "# A game of Mirvanto, recorded in its window by mirvanto --record. It replays\n"
    "# exactly: mirvanto-sim FILE checks every expect line (exit 1 at the first that\n"
    "# does not hold), and mirvanto --replay FILE shows it again.\n";

// A game as it is played, written down by the recorder when there is one.
int jatszma(loop::Recorder* rogzito) {
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), programikon().front().bytes, rogzito);
    const auto program = std::make_unique<Alkalmazas>(*host);
    Kronikas kronikas;
    if (rogzito) {
        rogzito->set_program({
            .heading = std::string(felvetelfejlec),
            .state_line = [&](const platform::RunState& r) { return allapotsor(*program, r); },
            .news = [&] { return kronikas.ujdonsagok(program->allapot); },
        });
    }
    const int kod = WinMain(*host, *program);
    if (rogzito) {
        rogzito->finish(kod);
    }
    return kod;
}

// A game written down in a file as it goes. Never over a file the game reads;
// a file that is there already is replaced only once the game has begun; a
// write that fails is told once, and the game goes on unrecorded.
int felvett_jatszma(std::string_view fajlnev) {
    const std::string_view nev = platform::program_name();
    if (const auto olvasott = files::names_local_file(fajlnev, beepitettfajlok())) {
        std::cerr << nev << ": --record " << fajlnev << ": the game reads " << *olvasott
                  << " from the working directory; record into another file" << std::endl;
        return cli::exit_usage;
    }
    if (const std::string miert = files::check_writable(fajlnev); !miert.empty()) {
        std::cerr << nev << ": cannot write " << fajlnev << ": " << miert << std::endl;
        return 1;
    }
    files::LineFile fajl(std::string(fajlnev), [&](const std::string& miert) {
        std::cerr << nev << ": cannot write " << fajlnev << ": " << miert
                  << "; the recording stops here" << std::endl;
    });
    std::ostream kimenet(&fajl);
    loop::Recorder rogzito(kimenet);
    const int kod = jatszma(&rogzito);
    return kod == 0 && fajl.failed() ? 1 : kod;
}

// Where a replayed script's own output goes: nobody reads it in the window,
// yet a script that asks for a state line is a good script, and an output
// that refused it would end the replay as output that cannot be written.
class Semmibe final : public std::streambuf {
  protected:
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

int visszajatszas(std::string_view fajlnev) {
    // A recording is a regular file ("-" is one more name); one that cannot
    // be read opens no window.
    std::optional<files::OpenFile> felvetel = simtool::open_script(fajlnev, std::cerr);
    if (!felvetel) {
        return cli::exit_usage;
    }
    const std::unique_ptr<loop::Watcher> ablak =
        sdl::open_replay_window(beepitettfajlok(), "mirvanto --replay " + std::string(fajlnev));
    if (!ablak) {
        return 1;
    }
    Semmibe semmi;
    std::ostream kimenet(&semmi);
    return simtool::run_sim_file(std::move(*felvetel), kimenet, std::cerr, ablak.get());
}

}  // namespace

int main(int argc, char** argv) {
    platform::set_program_name("mirvanto");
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
    if (p.given("--record") && p.given("--replay")) {
        std::cerr << leiras.name << ": --record and --replay go alone; try '" << leiras.name
                  << " --help'" << std::endl;
        return cli::exit_usage;
    }
    if (const auto fajl = p.value("--replay")) {
        return visszajatszas(*fajl);
    }
    if (const auto fajl = p.value("--record")) {
        return felvett_jatszma(*fajl);
    }
    return jatszma(nullptr);
}
