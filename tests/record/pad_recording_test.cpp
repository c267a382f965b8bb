// A game played with gamepads in the real host, on SDL's display-less
// driver: it is written down as keys, and the recording replays exactly on
// the scripted platform, every expect holding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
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
#include "tests/support/virtual_pad.h"

namespace {

using testsupport::VirtualPad;

// What the players do on the n-th tick: Start begins a game, the stick and
// the d-pad fly, A fires (held, it repeats), the trigger fires; Start asks
// to leave, the stick moves the focus to No and A presses it; Back asks
// again and B answers No; the pad is pulled out with A held, two others
// come and fly together, and at last the game ends.
class Players {
  public:
    void play(int n) {
        switch (n) {
            case 2:
                first_.emplace();
                break;
            case 4:
                first_->button(SDL_CONTROLLER_BUTTON_START, true);
                break;
            case 5:
                first_->button(SDL_CONTROLLER_BUTTON_START, false);
                break;
            case 10:
                first_->axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
                break;
            case 12:
                first_->button(SDL_CONTROLLER_BUTTON_A, true);
                break;
            case 30:
                first_->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                break;
            case 45:
                first_->button(SDL_CONTROLLER_BUTTON_A, false);
                first_->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
                break;
            case 52:
                first_->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
                first_->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
                break;
            case 53:
                first_->axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VirtualPad::rest(5));
                break;
            case 60:
                first_->button(SDL_CONTROLLER_BUTTON_START, true);
                break;
            case 61:
                first_->button(SDL_CONTROLLER_BUTTON_START, false);
                break;
            case 64:
                first_->axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
                break;
            case 66:
                first_->axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
                break;
            case 68:
                first_->button(SDL_CONTROLLER_BUTTON_A, true);
                break;
            case 69:
                first_->button(SDL_CONTROLLER_BUTTON_A, false);
                break;
            case 75:
                first_->button(SDL_CONTROLLER_BUTTON_BACK, true);
                break;
            case 76:
                first_->button(SDL_CONTROLLER_BUTTON_BACK, false);
                break;
            case 80:
                first_->button(SDL_CONTROLLER_BUTTON_B, true);
                break;
            case 81:
                first_->button(SDL_CONTROLLER_BUTTON_B, false);
                break;
            case 90:
                first_->button(SDL_CONTROLLER_BUTTON_A, true);
                first_->axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
                break;
            case 100:
                first_.reset();  // with A and the stick held
                break;
            case 110:
                one_.emplace();
                two_.emplace();
                break;
            case 112:
                one_->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
                two_->axis(SDL_CONTROLLER_AXIS_LEFTY, 30000);
                break;
            case 120:
                one_->button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
                break;
            case 125:
                two_->axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
                break;
            case 130:
                testsupport::push_event(SDL_QUIT);
                break;
            default:
                break;
        }
    }

    // Before SDL goes.
    void leave() {
        first_.reset();
        one_.reset();
        two_.reset();
    }

  private:
    std::optional<VirtualPad> first_;
    std::optional<VirtualPad> one_;
    std::optional<VirtualPad> two_;
};

TEST(PadRecording, APadGameRecordsAsKeysAndReplaysExactly) {
    const testsupport::DisplaylessSdl drivers;
    testsupport::pads_in_background();
    std::ostringstream script;
    loop::Recorder recorder(script);
    const Alkalmazas* running = nullptr;
    const std::unique_ptr<platform::Host> host =
        sdl::create_host(beepitettfajlok(), {}, &recorder,
                         [&] { return running != nullptr && running->allapot.jatekallapota != 1; });
    const auto program = std::make_unique<Alkalmazas>(*host);
    running = program.get();
    Kronikas kronikas;
    recorder.set_program({
        .heading = "",
        .state_line = [&](const platform::RunState& run) { return allapotsor(*program, run); },
        .news = [&] { return kronikas.ujdonsagok(program->allapot); },
    });

    ASSERT_TRUE(host->register_window_class({.name = "test"}));
    Allapot& a = program->allapot;
    a.kijelzo = host->desktop_rect();
    a.ablakszel = a.kijelzo.right - a.kijelzo.left;
    a.ablakmag = a.kijelzo.bottom - a.kijelzo.top;
    std::vector<std::string> trace;
    Players players;
    int ticks = 0;
    bool played = false;
    host->create_window(
        {"test", "test", a.ablakszel, a.ablakmag}, [&](const platform::Message& message) {
            if (const auto line = recordtest::trace_line(message)) {
                trace.push_back(*line);
            }
            const long result = WindowProcedure(*program, message);
            if (message.kind == platform::MessageKind::timer && message.param == 1) {
                players.play(++ticks);
                played = played || a.jatekallapota == 1;
            }
            return result;
        });
    host->show_window();
    platform::Message message;
    while (host->get_message(message)) {
        host->dispatch_message(message);
    }
    players.leave();
    recorder.finish(host->quit_code());
    EXPECT_TRUE(played) << "Start began no game";

    const std::string recording = script.str();
    const simtool::SimResult replay = simtool::run_sim_script(recording + "events\n");
    EXPECT_EQ(replay.status, 0) << replay.err << recording;
    std::vector<std::string> replayed = recordtest::message_lines(replay.out);
    std::erase_if(replayed, [](const std::string& line) { return line.starts_with("question"); });
    EXPECT_EQ(replayed, trace);
    for (const char* said : {"\ndown RETURN\n", "\nrepeat CTRL", "\nexpect "}) {
        EXPECT_NE(recording.find(said), std::string::npos) << said << " in\n" << recording;
    }
    // Start began the game: the comment after its RETURN says so.
    const std::size_t start = recording.find("\ndown RETURN\n");
    EXPECT_NE(recording.find("a new game", start), std::string::npos);
    EXPECT_LT(recording.find("a new game", start), recording.find('\n', start + 14));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "key 0x1b"), 2) << "Start and Back in play";
    std::size_t answers = 0;
    for (auto at = recording.find("answered no"); at != std::string::npos;
         at = recording.find("answered no", at + 1)) {
        ++answers;
    }
    EXPECT_EQ(answers, 2u) << recording;
}

}  // namespace
