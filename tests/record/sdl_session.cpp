/*
 * Runs one game twice. play_in_sdl_host plays it in the SDL host, tracing what reaches the window
 * while the recorder writes the script; replay feeds that script to the simulator and cuts its
 * output down to the same kind of lines. A test then compares the two lists.
 */
#include "tests/record/sdl_session.h"

#include <memory>
#include <sstream>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"
#include "app/sim/run_sim.h"
#include "assets/beepitett.h"
#include "platform/loop/recorder.h"
#include "platform/sdl/sdl.h"
#include "tests/record/traces.h"

namespace recordtest {

SdlSession play_in_sdl_host(const std::function<void(int n)>& each_tick,
                            const std::function<void()>& at_end) {
    SdlSession session;
    std::ostringstream script;
    loop::Recorder recorder(script);
    // The program is built on the host, so the host must exist first; its test for a game not in
    // play goes through this pointer and answers false until the program is there.
    const Alkalmazas* running = nullptr;
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), {}, &recorder, {},
                         [&] { return running != nullptr && running->allapot.jatekallapota != 1; });
    const auto program = std::make_unique<Alkalmazas>(*host);
    running = program.get();
    Kronikas kronikas;
    recorder.set_program({
        .heading = "",
        .state_line = [&](const platform::RunState& run) { return allapotsor(*program, run); },
        .news = [&] { return kronikas.ujdonsagok(program->allapot); },
    });

    // The game's own start-up, with the player's hand in the window procedure.
    session.started = host->register_window_class({.name = "test"});
    if (!session.started) {
        return session;
    }
    Allapot& a = program->allapot;
    a.kijelzo = host->desktop_rect();
    a.ablakszel = a.kijelzo.right - a.kijelzo.left;
    a.ablakmag = a.kijelzo.bottom - a.kijelzo.top;
    int ticks = 0;
    host->create_window(
        {"test", "test", a.ablakszel, a.ablakmag}, [&](const platform::Message& message) {
            // Noted before the game handles it: a question opened in there brings further messages
            // through this procedure, and they must come later in the trace.
            if (const auto line = trace_line(message)) {
                session.trace.push_back(*line);
            }
            const long result = WindowProcedure(*program, message);
            if (message.kind == platform::MessageKind::timer && message.param == 1) {
                each_tick(++ticks);
            }
            return result;
        });
    host->show_window();
    platform::Message message;
    while (host->get_message(message)) {
        host->dispatch_message(message);
    }
    if (at_end) {
        at_end();
    }
    recorder.finish(host->quit_code());
    session.recording = script.str();
    return session;
}

Replay replay(const std::string& recording) {
    const simtool::SimResult run = simtool::run_sim_script(recording + "events\n");
    Replay result{run.status, run.err, message_lines(run.out)};
    // The simulator prints questions too, but they are no window messages and trace_line has no
    // words for them; left in, the lists would differ.
    std::erase_if(result.messages,
                  [](const std::string& line) { return line.starts_with("question"); });
    return result;
}

}  // namespace recordtest
