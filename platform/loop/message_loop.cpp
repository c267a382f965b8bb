#include "platform/loop/message_loop.h"

#include <algorithm>

namespace loop {

MessageLoop::MessageLoop(Clock& clock, Source& source) : clock_(clock), source_(source) {}

void MessageLoop::post(const Message& message) {
    queue_.push_back(message);
}

void MessageLoop::invalidate() {
    paint_pending_ = true;
}

void MessageLoop::set_timer(std::uint32_t id, std::uint32_t period_ms) {
    // A zero period would fall due forever at the same instant.
    const std::uint32_t period = std::max<std::uint32_t>(period_ms, 1);
    // Counts from now, so restarting a running timer drops its old due time.
    timers_[id] = Timer{period, clock_.now_ms() + period};
}

void MessageLoop::kill_timer(std::uint32_t id) {
    timers_.erase(id);
}

void MessageLoop::post_quit(int code) {
    // The first code stands; later calls change nothing.
    if (!quit_code_) {
        quit_code_ = code;
    }
}

void MessageLoop::abandon() {
    // Leaves the quit code empty, so quit_code() tells this end from a posted quit.
    abandoned_ = true;
}

std::map<std::uint32_t, std::uint32_t> MessageLoop::timers() const {
    std::map<std::uint32_t, std::uint32_t> periods;
    for (const auto& [id, timer] : timers_) {
        periods[id] = timer.period;
    }
    return periods;
}

platform::RunState MessageLoop::run_state() const {
    platform::RunState state;
    state.time_ms = clock_.now_ms();
    state.timers = timers();
    for (const Question* question : questions_) {
        state.questions.push_back(question->text());
    }
    return state;
}

std::optional<std::uint64_t> MessageLoop::next_deadline() const {
    std::optional<std::uint64_t> next;
    for (const auto& [id, timer] : timers_) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

bool MessageLoop::get_message(Message& out) {
    for (;;) {
        switch (fetch(out)) {
            case Fetch::message:
                return true;
            case Fetch::quit:
                return false;
            case Fetch::idle:
                // Leaves the switch alone; the outer loop fetches again.
                break;
        }
    }
}

void MessageLoop::dispatch(const Message& message) const {
    if (window_) {
        window_(message);
    }
}

Answer MessageLoop::run_question(Question& question) {
    questions_.push_back(&question);
    while (!question.answered()) {
        Message message;
        const Fetch fetched = fetch(message);
        if (fetched == Fetch::quit) {
            // The quit state stays set, so the loops around this one end as well.
            question.fail();
        } else if (fetched == Fetch::message) {
            // Only the innermost question runs a loop, so its keys are ours.
            if (message.kind == MessageKind::key_down) {
                question.key_down(message.param);
            } else {
                // The window may open another question here; that one is pushed and popped before
                // this call returns, so the last entry is ours again.
                dispatch(message);
            }
        }
    }
    questions_.pop_back();
    return question.answer();
}

MessageLoop::Fetch MessageLoop::fetch(Message& out) {
    if (quitting()) {
        return Fetch::quit;
    }
    if (!source_.may_deliver(*this)) {
        return quitting() ? Fetch::quit : Fetch::idle;
    }
    if (quitting()) {
        return Fetch::quit;
    }
    if (!questions_.empty() && questions_.back()->answered()) {
        // Answered while the input was read (a click): its loop ends before
        // anything more is delivered, as when a key answers it.
        return Fetch::idle;
    }
    if (!holding_ && take_ready(out)) {
        return Fetch::message;
    }
    // What was due when the hold was asked for has been delivered: the hold
    // begins where the loop would wait anyway, so that a replay's `wait`
    // stands exactly there.
    holding_ = hold_wanted_;
    if (observer_) {
        observer_->idle(next_deadline());
    }
    source_.wait(*this, holding_ ? std::nullopt : next_deadline());
    return quitting() ? Fetch::quit : Fetch::idle;
}

bool MessageLoop::take_ready(Message& out) {
    if (!queue_.empty()) {
        out = queue_.front();
        queue_.pop_front();
        return observed(out, std::nullopt);
    }
    if (paint_pending_) {
        // Cleared before delivery, so a repaint asked for while painting gives another paint.
        paint_pending_ = false;
        out = Message{MessageKind::paint, 0, false};
        return observed(out, std::nullopt);
    }
    const std::uint64_t now = clock_.now_ms();
    const std::optional<std::uint32_t> id = due_timer(now);
    if (!id) {
        return false;
    }
    Timer& timer = timers_[*id];
    const std::uint64_t due = timer.due;
    // Moved on before the handler runs, which may then restart or kill the timer without being
    // overruled.
    timer.due += timer.period;
    if (timer.due <= now) {
        // Missed beats are not made up: the next one of the rhythm after now.
        timer.due += timer.period * ((now - timer.due) / timer.period + 1);
    }
    out = Message{MessageKind::timer, *id, false};
    return observed(out, due);
}

bool MessageLoop::observed(const Message& message, std::optional<std::uint64_t> due) {
    if (observer_) {
        observer_->taken(message, due);
    }
    return true;
}

std::optional<std::uint32_t> MessageLoop::due_timer(std::uint64_t now) const {
    std::optional<std::uint32_t> id;
    std::uint64_t earliest = 0;
    for (const auto& [timer_id, timer] : timers_) {
        // Ids ascend, so a strict comparison keeps the lower id of a tie.
        if (timer.due <= now && (!id || timer.due < earliest)) {
            id = timer_id;
            earliest = timer.due;
        }
    }
    return id;
}

bool MessageLoop::ready() const {
    // The same three sources as take_ready, but nothing is taken.
    return !queue_.empty() || paint_pending_ || due_timer(clock_.now_ms()).has_value();
}

}  // namespace loop
