// The game in a real window.
#include <iostream>
#include <memory>
#include <string_view>
#include <variant>

#include "app/alkalmazas.h"
#include "assets/beepitett.h"
#include "platform/base/program_name.h"
#include "platform/cli/command_line.h"
#include "platform/sdl/sdl.h"
#include "release.h"

namespace {

constexpr std::string_view hasznalat = R"(usage: mirvanto [--help | --version]

A single-player space shooter. The window fills the screen and opens on the
title screen; any key but ESC starts a game.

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
  akna.bmp aknazoufo1.bmp aknazoufo2.bmp meduza1.bmp meduza2.bmp
  pluszelet.bmp pluszuzemanyag.bmp ufo.bmp
  felveszhang.wav loveshang.wav placcshang.wav utkozeshang.wav

Options:
  --help       print this help and exit
  --version    print the version and exit

Exit status: 0 when the game ends, 1 when it cannot open a window, 2 for a
mistake on the command line.
)";

}  // namespace

int main(int argc, char** argv) {
    platform::set_program_name("mirvanto");
    const cli::Program leiras{
        .name = platform::program_name(),
        .version = release_version,
        .usage = hasznalat,
        .notice = release_notice,
    };
    const auto parancssor = cli::read(leiras, argc, argv, std::cout, std::cerr);
    if (const int* kilepes = std::get_if<int>(&parancssor)) {
        return *kilepes;
    }
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), programikon().front().bytes);
    const auto program = std::make_unique<Alkalmazas>(*host);
    return WinMain(*host, *program);
}
