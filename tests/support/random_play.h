#pragma once
// Long games with random keys, as scripts for the scripted platform. The keys
// come from the seed alone, so a run that goes wrong replays exactly.
#include <cstdint>
#include <random>
#include <streambuf>
#include <string>
#include <string_view>

namespace testsupport {

struct RandomPlay {
    std::uint32_t seed = 1;
    int minutes = 1;
    int width = 640;
    int height = 480;
    // Written after every tick: the script's own check (a command, or "").
    std::string_view after_tick;
    // Written after every minute of play (a command, or ""): `events`, say,
    // so that the trace of a long run does not pile up.
    std::string_view after_minute;
};

// Arrows and CTRL held and released, taps, auto-repeat, now and then a key
// that starts a game on the title screen or answers a question (RETURN
// presses the focused button, which the arrows move), and a paint of the
// system's own. No ESC: the run never ends on its own.
class RandomPlayer {
  public:
    explicit RandomPlayer(const RandomPlay& play) : play_(play), gen_(play.seed) {}
    // Appends the next part of the script (the set-up, then one tick at a
    // time); false once the whole play is written.
    bool next(std::string& out);

  private:
    RandomPlay play_;
    std::mt19937 gen_;
    int tick_ = -1;  // -1: the set-up comes first
};

// The whole script at once.
std::string random_play_script(const RandomPlay& play);

// The script as a stream, made as it is read: a run of many hours never
// holds more of it than one tick.
class RandomPlaySource : public std::streambuf {
  public:
    explicit RandomPlaySource(const RandomPlay& play) : player_(play) {}

  protected:
    int_type underflow() override;

  private:
    RandomPlayer player_;
    std::string part_;
};

}  // namespace testsupport
