#include "platform/loop/recorder.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/key_names.h"

namespace loop {

namespace {

std::string seconds(std::uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%03u s", static_cast<unsigned long long>(ms / 1000),
                  unsigned(ms % 1000));
    return text;
}

std::string rect_text(const platform::Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

// Appended piece by piece: g++ 12 at -O3 takes " " + string for an
// overlapping copy (a false -Wrestrict).
std::string with_count(const char* command, std::size_t count) {
    std::string text = command;
    if (count != 1) {
        text += ' ';
        text += std::to_string(count);
    }
    return text;
}

}  // namespace

void Recorder::attach(MessageLoop& loop, const KeyState& keys) {
    loop_ = &loop;
    keys_ = &keys;
    loop.set_observer(this);
}

void Recorder::begin(const platform::Rect& desktop, const platform::Rect& window,
                     std::string language) {
    begun_ = true;
    desktop_ = desktop;
    window_ = window;
    language_ = std::move(language);
}

void Recorder::header() {
    if (header_written_ || !begun_) {
        return;
    }
    header_written_ = true;
    if (!program_.heading.empty()) {
        out_ << program_.heading;
    }
    std::string format = "format ";
    format += std::to_string(recording_format);
    line(format);
    line("desktop " + std::to_string(desktop_.width()) + " " + std::to_string(desktop_.height()));
    line("seed " + std::to_string(seed_));
    // A game in the program's own words says nothing of its language, as
    // every recording did before there were others.
    if (!language_.empty()) {
        line("language " + language_);
    }
    line("window " + rect_text(window_));
    line("start");
}

void Recorder::queue_input(QueuedInput input) {
    if (input.vk != 0) {
        input.command += ' ';
        input.command += platform::key_name(input.vk);
    }
    queued_.push_back(std::move(input));
}

void Recorder::write_input(const std::string& command) {
    header();
    // After the quit message nothing reaches the program, and the replay
    // has ended there.
    if (!header_written_ || loop_->quitting()) {
        return;
    }
    catch_up(now());
    // The replay stands where the loop does; what the loop found before the
    // input no longer says anything about what comes next.
    idle_.reset();
    line(command);
}

// A key let go while its key-down still waits: in the replay it is a tap, so
// that the program finds it neither held nor forgotten.
void Recorder::key_up(std::uint32_t vk) {
    for (auto it = queued_.rbegin(); it != queued_.rend(); ++it) {
        if (it->vk == vk && it->command.starts_with("down ")) {
            if (!it->released) {
                it->released = true;
                it->command = "tap " + platform::key_name(vk);
                return;
            }
            break;
        }
    }
    write_input("up " + platform::key_name(vk));
}

void Recorder::keys_lost() {
    for (std::uint32_t vk = 0; vk < 256; ++vk) {
        if (keys_->held(vk)) {
            key_up(vk);
        }
    }
}

void Recorder::window(const platform::Rect& outer) {
    if (!header_written_) {
        window_ = outer;
    } else if (outer != window_) {
        window_ = outer;
        write_input("window " + rect_text(outer));
    }
}

void Recorder::answer(Question::Button button) {
    write_input(button == Question::Button::yes ? "answer yes" : "answer no");
}

void Recorder::question_opened(const Question& question) {
    header();
    if (!pending_.empty()) {
        // The message it opens in ends a step, so that nothing of the step is
        // left over for after the answer.
        catch_up_busy(now(), true);
        flush_notes();
    }
    idle_.reset();
    note("a question: " + question.text());
}

void Recorder::question_closed(const Question& question) {
    const Answer answer = question.answer();
    note(answer == Answer::yes  ? "answered yes"
         : answer == Answer::no ? "answered no"
                                : "the question failed");
}

void Recorder::delivered() {
    if (!header_written_ || !program_.news) {
        return;
    }
    for (const std::string& news : program_.news()) {
        note(news);
    }
}

void Recorder::finish(int exit_code) {
    header();
    if (!header_written_) {
        return;
    }
    if (!pending_.empty()) {
        catch_up(now());
    }
    platform::RunState state = run_state();
    state.running = false;
    state.exit_code = exit_code;
    note("the program ended with " + std::to_string(exit_code));
    expect(state);
}

void Recorder::taken(const Message& message, std::optional<std::uint64_t> due_ms) {
    header();
    const std::uint64_t at = now();
    if (due_ms) {
        if (idle_ && *due_ms < at) {
            // The loop woke too late for it: the replay waits as long.
            catch_up(at);
            note("timer " + std::to_string(message.param) + " taken " +
                 std::to_string(at - *due_ms) + " ms late");
        }
        pending_.push_back(at);
    } else if (message.kind == MessageKind::paint) {
        if (system_paint_) {
            catch_up(at);
            line("paint");
            system_paint_ = false;
        } else {
            pending_.push_back(at);
        }
        game_paint_ = false;
    } else if (!queued_.empty()) {
        // An input's message: its command delivers it in the replay.
        const std::string command = queued_.front().command;
        queued_.pop_front();
        write_input(command);
    }
    idle_.reset();
}

void Recorder::idle(std::optional<std::uint64_t> next_deadline_ms) {
    header();
    const std::uint64_t at = now();
    idle_ = Idle{at, next_deadline_ms};
    if (!header_written_) {
        return;
    }
    if (at >= next_expect_) {
        catch_up(at);
        expect(run_state());
        next_expect_ = (at / expect_every_ms + 1) * expect_every_ms;
    } else if (at >= script_time_ + write_every_ms) {
        catch_up(at);
    }
}

// Writes what brings the replay to `to` with every message taken so far
// delivered, and nothing more.
void Recorder::catch_up(std::uint64_t to) {
    if (!idle_) {
        catch_up_busy(to, false);
    } else if (!idle_->next || *idle_->next > to) {
        // Nothing falls due before `to`: the replay's loop, let run, stops there.
        if (to > script_time_ || !pending_.empty()) {
            line("advance " + std::to_string(to - script_time_));
        }
    } else {
        // A deadline passed while the loop was not looking: up to just
        // before it as usual, then the time it lost. A loop held past the
        // deadline has written some of that time already.
        const std::uint64_t before = *idle_->next - 1;
        if (before > script_time_ || (before == script_time_ && !pending_.empty())) {
            line("advance " + std::to_string(before - script_time_));
        }
        line("wait " + std::to_string(to - std::max(before, script_time_)));
    }
    script_time_ = std::max(script_time_, to);
    pending_.clear();
    flush_notes();
}

// The loop has not waited since the last message it took: the replay stops
// right after that one. When more would follow at that time (or a question
// opened in it) the last messages are stepped through one by one.
void Recorder::catch_up_busy(std::uint64_t to, bool end_with_step) {
    if (!pending_.empty()) {
        const std::uint64_t last = pending_.back();
        if (!end_with_step && !game_paint_ && !loop_->timer_due()) {
            line("advance " + std::to_string(last - script_time_));
        } else {
            const auto at_last = std::size_t(std::count(pending_.begin(), pending_.end(), last));
            if (at_last < pending_.size()) {
                line("advance " + std::to_string(last - 1 - script_time_));
                line("wait 1");
            } else if (last > script_time_) {
                line("wait " + std::to_string(last - script_time_));
            }
            line(with_count("step", at_last));
        }
        script_time_ = last;
        pending_.clear();
    }
    if (to > script_time_) {
        line("wait " + std::to_string(to - script_time_));
        script_time_ = to;
    }
}

platform::RunState Recorder::run_state() const {
    platform::RunState state = loop_->run_state();
    state.started = true;
    state.running = true;
    return state;
}

void Recorder::expect(const platform::RunState& state) {
    if (program_.state_line) {
        line("expect " + program_.state_line(state));
    }
}

void Recorder::line(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

// A comment on what has happened: at once when every message it follows has
// been written, otherwise right after them.
void Recorder::note(const std::string& text) {
    const std::string comment = "# " + seconds(now()) + ": " + text;
    if (pending_.empty()) {
        line(comment);
    } else {
        notes_.push_back(comment);
    }
}

void Recorder::flush_notes() {
    for (const std::string& comment : notes_) {
        line(comment);
    }
    notes_.clear();
}

}  // namespace loop
