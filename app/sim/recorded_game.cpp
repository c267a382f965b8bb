#include "app/sim/recorded_game.h"

#include <memory>
#include <string>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"

namespace simtool {

int play_recorded(platform::Host& host, loop::Recorder* recorder, std::string_view heading,
                  const Allapot** running, const std::function<void()>& game_begun) {
    // The program keeps its pictures and lists for the whole run: off the stack.
    const auto program = std::make_unique<Alkalmazas>(host);
    if (running != nullptr) {
        *running = &program->allapot;
    }
    Kronikas kronikas;
    if (recorder != nullptr) {
        recorder->set_program({
            .heading = std::string(heading),
            .state_line = [&](const platform::RunState& r) { return allapotsor(*program, r); },
            // Told as the first game begins, before its note is written.
            .news =
                [&, begun = false]() mutable {
                    if (!begun && program->allapot.jatekallapota == 1) {
                        begun = true;
                        if (game_begun) {
                            game_begun();
                        }
                    }
                    return kronikas.ujdonsagok(program->allapot);
                },
        });
    }
    const int kod = WinMain(host, *program);
    if (running != nullptr) {
        *running = nullptr;
    }
    if (recorder != nullptr) {
        recorder->finish(kod);
    }
    return kod;
}

}  // namespace simtool
