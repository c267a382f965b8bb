// The game in a real window; or a game recorded there, watched again.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"
#include "assets/beepitett.h"
#include "platform/base/program_name.h"
#include "platform/loop/recorder.h"
#include "platform/loop/watcher.h"
#include "platform/sdl/sdl.h"
#include "tools/mirvanto_sim/run_sim.h"

namespace {

constexpr std::string_view hasznalat = R"(usage: mirvanto [--record FILE | --replay FILE]

  --record FILE   play, and write the game down in FILE as a script that
                  replays it exactly (mirvanto-sim FILE, or --replay FILE)
  --replay FILE   watch a recorded game at its own pace; ESC or the close
                  box stop it. Exit status 1 when the recording does not
                  match this program
)";

constexpr std::string_view felvetelfejlec =
    "# A game of Mirvanto, recorded in its window by mirvanto --record. It replays\n"
    "# exactly: mirvanto-sim FILE checks every expect line (exit 1 at the first that\n"
    "# does not hold), and mirvanto --replay FILE shows it again.\n";

struct Parancssor {
    std::optional<std::string> felvetel;       // --record FILE
    std::optional<std::string> visszajatszas;  // --replay FILE
};

// The options, or the exit status when the program is to end at once.
std::optional<Parancssor> parancssor(int argc, char** argv, int& kilepes) {
    Parancssor p;
    for (int i = 1; i < argc; ++i) {
        const std::string_view szo = argv[i];
        if (szo == "--help") {
            std::cout << hasznalat;
            kilepes = 0;
            return std::nullopt;
        }
        std::optional<std::string>* cel = szo == "--record"   ? &p.felvetel
                                          : szo == "--replay" ? &p.visszajatszas
                                                              : nullptr;
        if (cel == nullptr || i + 1 == argc || p.felvetel || p.visszajatszas) {
            std::cerr << "mirvanto: "
                      << (cel == nullptr  ? "unknown argument '" + std::string(szo) + "'"
                          : i + 1 == argc ? std::string(szo) + " needs a FILE"
                                          : std::string("--record and --replay go alone"))
                      << "; see mirvanto --help\n";
            kilepes = 2;
            return std::nullopt;
        }
        *cel = argv[++i];
    }
    return p;
}

int jatek(const std::optional<std::string>& felvetel) {
    std::ofstream fajl;
    std::optional<loop::Recorder> rogzito;
    if (felvetel) {
        fajl.open(*felvetel);
        if (!fajl) {
            std::cerr << "mirvanto: cannot write " << *felvetel << ": " << std::strerror(errno)
                      << '\n';
            return 1;
        }
        rogzito.emplace(fajl);
    }
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), rogzito ? &*rogzito : nullptr);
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

int visszajatszas(const std::string& fajlnev) {
    std::ifstream fajl(fajlnev);
    if (!fajl) {
        std::cerr << "mirvanto: " << fajlnev << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    const std::unique_ptr<loop::Watcher> ablak =
        sdl::open_replay_window(beepitettfajlok(), "mirvanto --replay " + fajlnev);
    if (!ablak) {
        return 1;
    }
    std::ofstream semmi;  // the script's own output, were it to ask for any
    return simtool::run_sim(fajl, semmi, std::cerr, ablak.get());
}

}  // namespace

int main(int argc, char** argv) {
    platform::set_program_name("mirvanto");
    int kilepes = 0;
    const std::optional<Parancssor> p = parancssor(argc, argv, kilepes);
    if (!p) {
        return kilepes;
    }
    return p->visszajatszas ? visszajatszas(*p->visszajatszas) : jatek(p->felvetel);
}
