#pragma once
// A real session on virtual time, for recordings made without a display: a
// host whose input comes the way a player's and a desktop's do (keys held
// and let go, auto-repeat, clicks on a question's buttons, the window moved,
// resized, uncovered, put full screen, the keyboard lost, the game paused and
// resumed, the window out of sight), some of it while a message is being
// handled, and whose loop wakes late now and then, as a program that is busy
// or not scheduled does. All of it comes from a seed.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/intl/catalogue.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop_host.h"
#include "tests/support/stand_in_host.h"

namespace recordtest {

struct Session {
    std::uint32_t seed = 1;
    int seconds = 60;  // then the window is closed
    int width = 320;
    int height = 240;
    // What the player sees: ESC only in play, where it asks first, and P
    // pauses.
    std::function<bool()> in_play;
    // The player's words, and the letters that answer a question.
    intl::Catalogue words = {};
};

namespace detail {
struct ClockHolder {
    loop::VirtualClock clock;
};
}  // namespace detail

class SessionHost final : private detail::ClockHolder,
                          private loop::Source,
                          public testsupport::StandInHost {
  public:
    explicit SessionHost(const Session& session);

    // Alt+Enter puts the window full screen and back, as the real one does.
    long default_window_procedure(const loop::Message& message) override;

    // What reached the window, as mirvanto-sim's `events` says it: every
    // timer, paint and key-down, and every question.
    std::vector<std::string> trace;
    // How often the loop began to hold.
    int holds = 0;

  protected:
    void deliver(const loop::Message& message) override;
    // A desktop that draws the question itself uncovers the window as its
    // box comes and goes: the system asks for a paint each time.
    void question_opened(loop::Question& question) override;
    void question_closed(loop::Question&) override { system_paint(); }
    void pause_changed() override { holds += paused() ? 1 : 0; }

  private:
    bool may_deliver(loop::MessageLoop& loop) override;
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) override;

    int roll(int sides) { return int(random_() % unsigned(sides)); }
    void act();
    void act_in_play();
    void act_on_question();
    void move_window();
    void toggle_key(std::uint32_t vk);

    Session session_;
    std::mt19937 random_;
    std::uint64_t next_input_ = 0;
    bool closed_ = false;
    bool full_screen_ = false;
};

}  // namespace recordtest
