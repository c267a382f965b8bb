// A session in the real host, from a bare SDL event stream on SDL's display-
// less driver: keys pushed while timers are handled land between messages due
// at the same moment, and the recording replays it message for message.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/record/sdl_session.h"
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
    const recordtest::SdlSession session = recordtest::play_in_sdl_host(play);
    ASSERT_TRUE(session.started);
    const recordtest::Replay replay = recordtest::replay(session.recording);
    EXPECT_EQ(replay.status, 0) << replay.err << session.recording;
    EXPECT_EQ(replay.messages, session.trace);
    // A key came between timer 1 and timer 2, due at the same moment.
    const std::vector<std::string> between = {"timer 1", "key 0x11", "paint", "timer 2"};
    EXPECT_NE(
        std::search(session.trace.begin(), session.trace.end(), between.begin(), between.end()),
        session.trace.end());
    EXPECT_NE(session.recording.find("answered no"), std::string::npos) << session.recording;
    EXPECT_NE(session.recording.find("\npaint\n"), std::string::npos) << session.recording;
}

}  // namespace
