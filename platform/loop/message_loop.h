#pragma once
// The message loop that every host shares. Delivery order: waiting messages
// first, in the order they came; then one paint for any number of repaint
// requests; then due timers, the lower id first among equal due times. A
// timer falls due at its start plus its period, then every period after its
// previous due time; one that could not be delivered on time fires once,
// late, and its next due time is the first one of its rhythm after now.
// Questions run nested loops that go on delivering to the window while
// key-downs go to the innermost question. A hold (the player's pause, a page
// out of sight) stops every delivery, nested loops' too, while time goes on.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/host/message.h"
#include "platform/host/run_state.h"
#include "platform/loop/clock.h"
#include "platform/loop/question.h"

namespace loop {

using platform::Message;
using platform::MessageKind;

class MessageLoop;

// Where a host's input comes from, and how it waits.
class Source {
  public:
    virtual ~Source() = default;
    // Asked before each delivery; may post messages. A host that reads a
    // script answers false while the script says nothing is to be delivered
    // yet, and the loop then asks again.
    virtual bool may_deliver(MessageLoop& loop) = 0;
    // Nothing can be delivered now: return once input may have come, or when
    // the clock reaches `deadline_ms` (absent: no timer runs). Sleeps, never
    // spins.
    virtual void wait(MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) = 0;
};

// Someone who follows what the loop does, to write it down.
class LoopObserver {
  public:
    virtual ~LoopObserver() = default;
    // A message was taken for delivery: a waiting one, the paint, or a timer
    // by its schedule, with the time it was due.
    virtual void taken(const Message& message, std::optional<std::uint64_t> due_ms) = 0;
    // Nothing can be delivered now; the loop waits, until `next_deadline_ms`
    // at the latest.
    virtual void idle(std::optional<std::uint64_t> next_deadline_ms) = 0;
};

class MessageLoop {
  public:
    using Window = std::function<void(const Message&)>;

    MessageLoop(Clock& clock, Source& source);

    // Where messages that are not a question's go.
    void set_window(Window window) { window_ = std::move(window); }
    void set_observer(LoopObserver* observer) { observer_ = observer; }
    Clock& clock() const { return clock_; }

    void post(const Message& message);  // a key, close or out-of-schedule timer message
    void invalidate();                  // any number of requests give one paint
    void set_timer(std::uint32_t id, std::uint32_t period_ms);  // restarts a running one
    void kill_timer(std::uint32_t id);                          // a stopped one: no effect
    void post_quit(int code);
    // From the next moment the loop finds nothing to deliver, it delivers
    // nothing more, and lets no timer fall due, until let go: the time held
    // passes as a loop that is not scheduled, and the timers are late after.
    void hold() { hold_wanted_ = true; }
    void let_go() { hold_wanted_ = holding_ = false; }
    // Ends every loop at once, nested ones included, as if the quit message
    // had come: the host has nothing more to give (the script ran out).
    void abandon();

    // The next message for the window; false once the quit message arrived.
    bool get_message(Message& out);
    void dispatch(const Message& message) const;
    // Runs the question's modal loop until it is answered or the loop ends.
    Answer run_question(Question& question);

    // Whether the next fetch would deliver without waiting: a message waits,
    // a paint is pending or a timer is due now.
    bool ready() const;
    bool timer_due() const { return due_timer(clock_.now_ms()).has_value(); }
    bool quitting() const { return quit_code_.has_value() || abandoned_; }
    std::optional<int> quit_code() const { return quit_code_; }
    bool paint_pending() const { return paint_pending_; }
    // Running timers: id to period.
    std::map<std::uint32_t, std::uint32_t> timers() const;
    std::optional<std::uint64_t> next_deadline() const;
    // Open questions, outermost first.
    const std::vector<Question*>& questions() const { return questions_; }
    // The time, the running timers and the open questions' texts; whether
    // the program started and runs is for its host to say.
    platform::RunState run_state() const;

  private:
    struct Timer {
        std::uint32_t period = 0;
        std::uint64_t due = 0;
    };
    enum class Fetch { message, idle, quit };

    Fetch fetch(Message& out);
    bool take_ready(Message& out);
    bool observed(const Message& message, std::optional<std::uint64_t> due);  // true
    // The timer to deliver at `now`: the earliest due, the lower id of a tie.
    std::optional<std::uint32_t> due_timer(std::uint64_t now) const;

    Clock& clock_;
    Source& source_;
    Window window_;
    LoopObserver* observer_ = nullptr;
    std::deque<Message> queue_;
    bool paint_pending_ = false;
    std::map<std::uint32_t, Timer> timers_;
    std::optional<int> quit_code_;
    bool abandoned_ = false;
    bool hold_wanted_ = false;
    bool holding_ = false;
    std::vector<Question*> questions_;
};

}  // namespace loop
