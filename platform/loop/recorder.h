#pragma once
// Writes down a session as a script for the scripted platform that replays
// it exactly: message for message, at the same times, with the input placed
// where the loop took it.
//
// The loop tells what it takes and when it finds nothing to deliver; the
// host's input passes here on its way into the loop. Messages the replay's
// loop would deliver by itself are written as `advance`; where it would not
// (a timer taken late, input between two messages due at the same moment, a
// paint the system asked for) the script says `wait`, `step` or `paint`. The
// program's own state line is checked with `expect` every ten seconds and at
// the end, and what the program says happened becomes comments. Every line
// is flushed as soon as it is written, so that a session that dies leaves a
// script that replays up to where it was written.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/host/run_state.h"
#include "platform/loop/key_state.h"
#include "platform/loop/message_loop.h"
#include "platform/loop/question.h"

namespace loop {

// The format of the scripts the recorder writes, and the newest the scripted
// platform plays. A script that names none is in format 1, release 1.2.0's;
// a new format only adds commands or meanings, so every older one plays as
// it always did.
constexpr int recording_format = 2;

class Recorder final : private LoopObserver {
  public:
    // What only the recorded program knows, asked while it runs.
    struct Program {
        // Comment lines that begin the script, each with its line's end; the
        // format's line follows them.
        std::string heading;
        // Its state line for the platform's part of the state.
        std::function<std::string(const platform::RunState&)> state_line;
        // What happened to it since it was asked last, for comments ("a new
        // game"); asked after every message it handled.
        std::function<std::vector<std::string>()> news;
    };

    static constexpr std::uint64_t expect_every_ms = 10'000;
    // Time that passes without a line being written is written at least
    // this often, so that little is lost when the session dies.
    static constexpr std::uint64_t write_every_ms = 1'000;

    explicit Recorder(std::ostream& out) : out_(out) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void set_program(Program program) { program_ = std::move(program); }

    // From the host. The loop's clock reads 0 when the window is created.
    void attach(MessageLoop& loop, const KeyState& keys);
    // The window is about to be created, and has been: the script's start.
    // `language` is the code of the player's catalogue, empty for the
    // program's own words.
    void begin(const platform::Rect& desktop, const platform::Rect& window,
               std::string language = {});
    void started() { header(); }
    void seed(std::int64_t seconds) { seed_ = seconds; }

    // Input, as it enters the loop. What makes a message is written as the
    // loop takes the message, where the replay's command delivers it; what
    // only changes what the program reads is written at once.
    void key_down(std::uint32_t vk) { queue_input({"down", vk}); }
    void key_repeat(std::uint32_t vk) { queue_input({"repeat", vk}); }
    void key_tap(std::uint32_t vk) { queue_input({"tap", vk}); }
    void system_key(std::uint32_t vk) { queue_input({"syskey", vk}); }
    void close() { queue_input({"close", 0}); }
    void key_up(std::uint32_t vk);
    void keys_lost();  // every held key goes up
    void window(const platform::Rect& outer);
    void answer(Question::Button button);
    void system_paint() { system_paint_ = true; }
    void game_paint() { game_paint_ = true; }
    void question_opened(const Question& question);
    void question_closed(const Question& question);
    void delivered();
    // The program's loop has ended with `exit_code`: the last check.
    void finish(int exit_code);

  private:
    // An input whose message waits in the loop's queue.
    struct QueuedInput {
        std::string command;
        std::uint32_t vk = 0;
        bool released = false;  // a key let go before its key-down was taken: a tap
    };
    // The loop found nothing to deliver at `at`, the next deadline then.
    struct Idle {
        std::uint64_t at = 0;
        std::optional<std::uint64_t> next;
    };

    void taken(const Message& message, std::optional<std::uint64_t> due_ms) override;
    void idle(std::optional<std::uint64_t> next_deadline_ms) override;

    std::uint64_t now() const { return loop_->clock().now_ms(); }
    void queue_input(QueuedInput input);
    void write_input(const std::string& command);
    void header();
    void catch_up(std::uint64_t to);
    void catch_up_busy(std::uint64_t to, bool end_with_step);
    void expect(const platform::RunState& state);
    platform::RunState run_state() const;
    void line(const std::string& text);
    void note(const std::string& text);
    void flush_notes();

    std::ostream& out_;
    Program program_;
    MessageLoop* loop_ = nullptr;
    const KeyState* keys_ = nullptr;

    bool begun_ = false;
    bool header_written_ = false;
    platform::Rect desktop_{};
    platform::Rect window_{};
    std::string language_;
    std::int64_t seed_ = 0;

    // Where the replay's clock stands after what has been written.
    std::uint64_t script_time_ = 0;
    // The times of the messages taken but not yet written, in order: each is
    // what the replay's loop, let run, would deliver at that time.
    std::vector<std::uint64_t> pending_;
    std::optional<Idle> idle_;  // since the last message taken
    bool game_paint_ = false;   // the program asked for a paint since the last one
    bool system_paint_ = false;
    std::vector<std::string> notes_;  // comments on messages not yet written
    std::deque<QueuedInput> queued_;  // as the loop's queue holds their messages
    std::uint64_t next_expect_ = expect_every_ms;
};

}  // namespace loop
