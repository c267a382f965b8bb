#pragma once
// What every host does alike, over the shared message loop and key state:
// the window procedure's plumbing, timers, repaint requests, questions and
// default handling (a close request, and Alt+F4, destroy the window; once it
// is destroyed, nothing more reaches it). A host adds its clock, its input,
// painting and sound. Its input enters through the functions below, the one
// place where a recording sees it. In play, P and Pause hold the loop
// (the player's pause), and a host may hold it when nobody can see the
// window; while it holds, no key but the one that resumes counts.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/host/host.h"
#include "platform/host/run_state.h"
#include "platform/intl/catalogue.h"
#include "platform/loop/key_state.h"
#include "platform/loop/message_loop.h"
#include "platform/loop/recorder.h"

namespace loop {

class LoopHost : public platform::Host {
  public:
    // Questions open on top of each other; one more than this fails at once.
    static constexpr std::size_t max_open_questions = 32;

    LoopHost(Clock& clock, Source& source) : loop_(clock, source) {}

    void create_window(const platform::WindowSpec& window,
                       platform::WindowProcedure procedure) override;
    bool get_message(Message& out) override { return loop_.get_message(out); }
    void dispatch_message(const Message& message) override { loop_.dispatch(message); }
    long default_window_procedure(const Message& message) override;
    void destroy_window() override;
    void post_quit_message(int code) override { loop_.post_quit(code); }
    int quit_code() const override { return loop_.quit_code().value_or(0); }

    void set_timer(std::uint32_t id, std::uint32_t period_ms) override {
        loop_.set_timer(id, period_ms);
    }
    void kill_timer(std::uint32_t id) override { loop_.kill_timer(id); }
    void invalidate_window() override;

    bool async_key_state(std::uint32_t vk) override { return keys_.poll(vk); }
    // The rectangle the host reported last; until then, the desktop's.
    platform::Rect window_rect() final;
    // Asked in the program's words, shown in the player's.
    Answer message_box(std::string_view text, std::string_view caption) override;
    std::string_view translate(std::string_view original) const final {
        return words_.translate(original);
    }
    // The player's words from now on (until then, the program's own); call
    // before the window is created, which a recording begins with.
    void set_words(intl::Catalogue words) { words_ = std::move(words); }
    const intl::Catalogue& words() const { return words_; }
    // The host's clock; the value given is what a recording replays with.
    std::int64_t time_seconds() final;

    // Writes down, from now on, what the loop takes and what enters it; call
    // before the window is created.
    void record(Recorder& recorder);

    platform::RunState run_state() const { return loop_.run_state(); }

    // Whether the program shows its title screen, where every key keeps its
    // meaning; without it, the program is never in play.
    void set_title_shown(std::function<bool()> title_shown) {
        title_shown_ = std::move(title_shown);
    }
    bool title_shown() const { return title_shown_ && title_shown_(); }
    // The window exists, no question is open and the title screen does not
    // show: only then do P and Pause pause.
    bool in_play() const;
    // The loop holds: the player paused, or the window was out of sight.
    bool paused() const { return hold_ != Hold::none; }

    MessageLoop& message_loop() { return loop_; }
    const MessageLoop& message_loop() const { return loop_; }
    KeyState& keys() { return keys_; }
    bool window_exists() const { return window_exists_; }

  protected:
    // Every message the loop hands to the window passes here on its way to
    // the window procedure.
    virtual void deliver(const Message& message) { procedure_(message); }
    // A question opens (drawn from now on) or closes.
    virtual void question_opened(Question&) {}
    virtual void question_closed(Question&) {}
    // The loop began or ended a hold: what shows over the picture changes.
    virtual void pause_changed() {}
    // The seconds that seed the program's random numbers.
    virtual std::int64_t clock_seconds() = 0;

    // Input, in the order the host gets it.
    void press_key(std::uint32_t vk);    // held from now on; one key-down message
    void repeat_key(std::uint32_t vk);   // one more key-down, as the auto-repeat gives it
    void release_key(std::uint32_t vk);  // one that is not held: nothing
    void tap_key(std::uint32_t vk);      // pressed and released before the next poll
    void release_keys();                 // the window lost the keyboard
    void post_system_key(std::uint32_t vk, bool alt);
    void post_close();    // the close box, Alt+F4 or a signal to end
    void system_paint();  // the system asks for a paint: uncovered, resized
    void report_window_rect(const platform::Rect& outer);
    void answer_question(Question& question, Question::Button button);  // a click
    // Nobody sees the window (a page out of sight): the loop holds, in any
    // scene, until a key is pressed once it shows again.
    void hold_away();

  private:
    // Why the loop holds; out of sight, any key resumes.
    enum class Hold { none, player, away };

    MessageLoop loop_;
    KeyState keys_;
    platform::WindowProcedure procedure_;
    bool window_exists_ = false;
    std::optional<platform::Rect> window_rect_;
    intl::Catalogue words_;
    Recorder* recorder_ = nullptr;
    std::function<bool()> title_shown_;
    Hold hold_ = Hold::none;
    // Keys whose press began or ended a hold: their repeats and their
    // release are the pause's too.
    std::array<bool, 256> pause_keys_{};

    // True when the pause takes the key press.
    bool pause_takes(std::uint32_t vk);
    void pause(Hold why);
    void resume();
};

}  // namespace loop
