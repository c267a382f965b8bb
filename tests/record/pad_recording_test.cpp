// A game played with gamepads in the real host, on SDL's display-less
// driver: it is written down as keys, and the recording replays exactly on
// the scripted platform, every expect holding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/record/sdl_session.h"
#include "tests/support/displayless_sdl.h"
#include "tests/support/sdl_events.h"
#include "tests/support/virtual_pad.h"

namespace {

using testsupport::VirtualPad;

enum class Act { plug, unplug, button, axis, quit };

struct Step {
    int tick;
    Act act;
    int pad = 0;
    int which = 0;
    int value = 0;  // a button's down (1) or up (0); an axis's position
};

constexpr int start = SDL_CONTROLLER_BUTTON_START;
constexpr int back = SDL_CONTROLLER_BUTTON_BACK;
constexpr int a = SDL_CONTROLLER_BUTTON_A;
constexpr int b = SDL_CONTROLLER_BUTTON_B;
constexpr int left = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr int down = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr int x = SDL_CONTROLLER_AXIS_LEFTX;
constexpr int y = SDL_CONTROLLER_AXIS_LEFTY;
constexpr int trigger = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;

// Start begins a game, the stick and the d-pad fly, A fires (held, it
// repeats), the trigger fires; Start asks to leave, the stick moves the
// focus to No and A presses it; Back asks again and B answers No; the pad
// is pulled out with A and the stick held, two others come and fly
// together, and at last the game ends.
const Step steps[] = {
    {2, Act::plug},
    {4, Act::button, 0, start, 1},
    {5, Act::button, 0, start, 0},
    {10, Act::axis, 0, x, 30000},
    {12, Act::button, 0, a, 1},
    {30, Act::axis, 0, x, 0},
    {45, Act::button, 0, a, 0},
    {45, Act::button, 0, left, 1},
    {52, Act::button, 0, left, 0},
    {52, Act::axis, 0, trigger, 32767},
    {53, Act::axis, 0, trigger, SDL_JOYSTICK_AXIS_MIN},
    {60, Act::button, 0, start, 1},
    {61, Act::button, 0, start, 0},
    {64, Act::axis, 0, x, 30000},
    {66, Act::axis, 0, x, 0},
    {68, Act::button, 0, a, 1},
    {69, Act::button, 0, a, 0},
    {75, Act::button, 0, back, 1},
    {76, Act::button, 0, back, 0},
    {80, Act::button, 0, b, 1},
    {81, Act::button, 0, b, 0},
    {90, Act::button, 0, a, 1},
    {90, Act::axis, 0, y, -30000},
    {100, Act::unplug, 0},
    {110, Act::plug, 1},
    {111, Act::plug, 2},
    {112, Act::button, 1, down, 1},
    {112, Act::axis, 2, y, 30000},
    {120, Act::button, 1, down, 0},
    {125, Act::axis, 2, y, 0},
    {130, Act::quit},
};

class Players {
  public:
    void play(int n) {
        for (const Step& step : steps) {
            if (step.tick == n) {
                act(step);
            }
        }
    }
    // Before SDL goes.
    void leave() {
        for (auto& pad : pads_) {
            pad.reset();
        }
    }

  private:
    void act(const Step& step) {
        std::optional<VirtualPad>& pad = pads_[std::size_t(step.pad)];
        switch (step.act) {
            case Act::plug:
                pad.emplace();
                break;
            case Act::unplug:
                pad.reset();
                break;
            case Act::button:
                pad->button(step.which, step.value != 0);
                break;
            case Act::axis:
                pad->axis(step.which, step.value);
                break;
            case Act::quit:
                testsupport::push_event(SDL_QUIT);
                break;
        }
    }

    std::array<std::optional<VirtualPad>, 3> pads_;
};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(PadRecording, APadGameRecordsAsKeysAndReplaysExactly) {
    const testsupport::DisplaylessSdl drivers;
    testsupport::pads_in_background();
    Players players;
    const recordtest::SdlSession session =
        recordtest::play_in_sdl_host([&](int n) { players.play(n); }, [&] { players.leave(); });
    ASSERT_TRUE(session.started);
    const std::string& recording = session.recording;

    const recordtest::Replay replay = recordtest::replay(recording);
    EXPECT_EQ(replay.status, 0) << replay.err << recording;
    EXPECT_EQ(replay.messages, session.trace);
    for (const char* said : {"\ndown RETURN\n", "\nrepeat CTRL", "\nexpect "}) {
        EXPECT_NE(recording.find(said), std::string::npos) << said << " in\n" << recording;
    }
    // Start began the game: the comment after its RETURN says so.
    const std::size_t begun = recording.find("\ndown RETURN\n");
    EXPECT_LT(recording.find("a new game", begun), recording.find('\n', begun + 14));
    EXPECT_EQ(std::count(session.trace.begin(), session.trace.end(), "key 0x1b"), 2)
        << "Start and Back in play";
    EXPECT_EQ(count(recording, "answered no"), 2u) << recording;
    // Pulled out, the pad let go of both; of two pads holding DOWN, the last.
    EXPECT_EQ(count(recording, "\nup CTRL\n"), 3u) << recording;
    EXPECT_EQ(count(recording, "\nup UP\n"), 1u) << recording;
    EXPECT_EQ(count(recording, "\ndown DOWN\n"), 2u) << recording;
    EXPECT_EQ(count(recording, "\nup DOWN\n"), 1u) << recording;
}

}  // namespace
