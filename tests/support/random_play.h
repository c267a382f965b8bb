#pragma once
// Long games with random keys, as scripts for the scripted platform. The keys
// come from the seed alone (and, for a player who looks, from what the game
// shows), so a run that goes wrong replays exactly.
#include <cstdint>
#include <deque>
#include <functional>
#include <istream>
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
// system's own. No ESC: the run never ends on its own. The script comes a
// tick at a time.
class RandomKeys {
  public:
    explicit RandomKeys(const RandomPlay& play) : play_(play), gen_(play.seed) {}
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
    explicit RandomPlaySource(const RandomPlay& play) : keys_(play) {}

  protected:
    int_type underflow() override;

  private:
    RandomKeys keys_;
    std::string part_;
};

// What a player sees of the game before each move.
struct Situation {
    bool running = true;
    bool playing = false;        // a game, not the title screen
    bool question = false;       // a question is open
    bool quit_question = false;  // the innermost one asks whether to quit
    bool yes_focused = false;    // the innermost one's focus
};

// Plays as the script above does, and like a player who looks at the game:
// now and then ESC in a game, the quit question answered No, the game-over
// question answered Yes and No in turn, through the letter keys or the
// focus; at the end it quits through the quit question, answered Yes.
class RandomPlayer {
  public:
    RandomPlayer(const RandomPlay& play, std::function<Situation()> look);

    // The next line of the script; empty once the program has ended.
    std::string next_line();

    // How often each question was answered each way.
    struct Answers {
        int quit_no = 0;
        int quit_yes = 0;
        int game_over_yes = 0;
        int game_over_no = 0;
    };
    const Answers& answers() const { return answers_; }

  private:
    void play_tick(const Situation& now);
    void answer(const Situation& now);
    void press(bool yes, const Situation& now);
    void finish(const Situation& now);

    RandomPlay play_;
    std::function<Situation()> look_;
    std::mt19937 gen_;
    int ticks_left_;
    bool started_ = false;
    std::deque<std::string> lines_;
    Answers answers_;
};

// A script that is written while it is read: a reader that needs a line gets
// the next one from `next`; an empty one ends the script. Keeps all it gave.
class LiveScript : public std::istream {
  public:
    explicit LiveScript(std::function<std::string()> next);
    const std::string& text() const { return buffer_.text; }

  private:
    struct Buffer : std::streambuf {
        std::function<std::string()> next;
        std::string line;
        std::string text;
        int_type underflow() override;
    };
    Buffer buffer_;
};

// How many times `pattern` occurs in `text`.
std::size_t occurrences(std::string_view text, std::string_view pattern);

}  // namespace testsupport
