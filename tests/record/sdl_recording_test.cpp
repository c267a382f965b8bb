// A session in the real host, from a bare SDL event stream on SDL's display-
// less driver: keys pushed while timers are handled land between messages due
// at the same moment, and the recording replays it message for message.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"
#include "app/sim/run_sim.h"
#include "assets/beepitett.h"
#include "platform/loop/recorder.h"
#include "platform/sdl/sdl.h"
#include "tests/record/traces.h"
#include "tests/support/displayless_sdl.h"
#include "tests/support/sdl_events.h"

namespace {

using testsupport::push_event;
using testsupport::push_key;
using testsupport::push_window_event;

// What the player does while the n-th tick is handled: a game, flying and
// firing, the quit question answered No, an exposure, the keyboard lost,
// and at last the end.
void play(int n) {
    const int beat = n % 10;
    if (n == 4) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        push_key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    } else if (n == 120) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        push_key(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    } else if (n == 130) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_N);
        push_key(SDL_KEYUP, SDL_SCANCODE_N);
    } else if (n == 150) {
        push_window_event(SDL_WINDOWEVENT_EXPOSED);
    } else if (n == 160) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_UP);
        push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    } else if (n == 200) {
        push_event(SDL_QUIT);
    } else if (n > 10 && beat == 0) {
        push_key(SDL_KEYDOWN, (n / 10) % 2 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
        push_key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    } else if (n > 10 && beat == 4) {
        // Timer 2 falls due with this tick: the keyboard's repeat comes between.
        push_key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_NONE, 1);
    } else if (n > 10 && beat == 6) {
        push_key(SDL_KEYUP, SDL_SCANCODE_LEFT);
        push_key(SDL_KEYUP, SDL_SCANCODE_RIGHT);
        push_key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    }
}

TEST(SdlRecording, ABareEventStreamReplaysExactly) {
    const testsupport::DisplaylessSdl drivers;
    std::ostringstream script;
    loop::Recorder recorder(script);
    const std::unique_ptr<platform::Host> host = sdl::create_host(beepitettfajlok(), {}, &recorder);
    const auto program = std::make_unique<Alkalmazas>(*host);
    Kronikas kronikas;
    recorder.set_program({
        .heading = "",
        .state_line = [&](const platform::RunState& run) { return allapotsor(*program, run); },
        .news = [&] { return kronikas.ujdonsagok(program->allapot); },
    });

    // The game's own start-up, with the player's hand in the window procedure.
    ASSERT_TRUE(host->register_window_class({.name = "test"}));
    Allapot& a = program->allapot;
    a.kijelzo = host->desktop_rect();
    a.ablakszel = a.kijelzo.right - a.kijelzo.left;
    a.ablakmag = a.kijelzo.bottom - a.kijelzo.top;
    std::vector<std::string> trace;
    int ticks = 0;
    host->create_window(
        {"test", "test", a.ablakszel, a.ablakmag}, [&](const platform::Message& message) {
            if (const auto line = recordtest::trace_line(message)) {
                trace.push_back(*line);
            }
            const long result = WindowProcedure(*program, message);
            if (message.kind == platform::MessageKind::timer && message.param == 1) {
                play(++ticks);
            }
            return result;
        });
    host->show_window();
    platform::Message message;
    while (host->get_message(message)) {
        host->dispatch_message(message);
    }
    recorder.finish(host->quit_code());

    const std::string recording = script.str();
    const simtool::SimResult replay = simtool::run_sim_script(recording + "events\n");
    EXPECT_EQ(replay.status, 0) << replay.err << recording;
    std::vector<std::string> replayed = recordtest::message_lines(replay.out);
    std::erase_if(replayed, [](const std::string& line) { return line.starts_with("question"); });
    EXPECT_EQ(replayed, trace);
    // A key came between timer 1 and timer 2, due at the same moment.
    const std::vector<std::string> between = {"timer 1", "key 0x11", "paint", "timer 2"};
    EXPECT_NE(std::search(trace.begin(), trace.end(), between.begin(), between.end()), trace.end());
    EXPECT_NE(recording.find("answered no"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\npaint\n"), std::string::npos) << recording;
}

}  // namespace
