#include "platform/loop/loop_host.h"

#include <string>

#include "platform/base/vk.h"

namespace loop {

void LoopHost::create_window(const platform::WindowSpec&, platform::WindowProcedure procedure) {
    procedure_ = std::move(procedure);
    window_exists_ = true;
    // A destroyed window gets nothing more, whatever is still on its way.
    loop_.set_window([this](const Message& message) {
        if (window_exists_) {
            deliver(message);
            if (recorder_) {
                recorder_->delivered();
            }
        }
    });
    // The recording opens with the rectangles and the language, so it has to begin before the
    // procedure handles create and can ask for anything.
    if (recorder_) {
        recorder_->begin(desktop_rect(), window_rect(), words_.language());
    }
    procedure_(Message{MessageKind::create, 0, false});
    if (recorder_) {
        recorder_->started();
    }
}

long LoopHost::default_window_procedure(const Message& message) {
    if (message.kind == MessageKind::close) {
        destroy_window();
    } else if (message.kind == MessageKind::sys_key_down && message.alt &&
               message.param == platform::vk::f4 && window_exists_) {
        // Alt+F4 asks the window to close, the same request the close box sends.
        deliver(Message{MessageKind::close, 0, false});
    }
    return 0;
}

void LoopHost::destroy_window() {
    if (!window_exists_) {
        return;
    }
    // Cleared before the procedure runs, so that a second call from its destroy handler returns at
    // once.
    window_exists_ = false;
    procedure_(Message{MessageKind::destroy, 0, false});
}

void LoopHost::invalidate_window() {
    loop_.invalidate();
    if (recorder_) {
        recorder_->game_paint();
    }
}

platform::Rect LoopHost::window_rect() {
    return window_rect_.value_or(desktop_rect());
}

std::int64_t LoopHost::time_seconds() {
    const std::int64_t seconds = clock_seconds();
    if (recorder_) {
        recorder_->seed(seconds);
    }
    return seconds;
}

void LoopHost::record(Recorder& recorder) {
    // Kept as a pointer, so the recorder must outlive its use by this host.
    recorder_ = &recorder;
    recorder.attach(loop_, keys_);
}

Answer LoopHost::message_box(std::string_view text, std::string_view caption) {
    if (loop_.questions().size() >= max_open_questions) {
        // Each open question holds a modal loop on the stack; past this many,
        // a box that cannot be shown is the safe answer.
        return Answer::failed;
    }
    // Lives on this stack frame; the loop holds a pointer to it until run_question returns.
    Question question{std::string(text), std::string(caption), words_};
    if (recorder_) {
        recorder_->question_opened(question);
    }
    question_opened(question);
    const Answer answer = loop_.run_question(question);
    question_closed(question);
    if (recorder_) {
        recorder_->question_closed(question);
    }
    return answer;
}

bool LoopHost::in_play() const {
    return window_exists_ && loop_.questions().empty() && title_shown_ && !title_shown_();
}

void LoopHost::pause(Hold why) {
    hold_ = why;
    loop_.hold();
    pause_changed();
}

void LoopHost::resume() {
    hold_ = Hold::none;
    loop_.let_go();
    pause_changed();
}

void LoopHost::hold_away() {
    if (!paused()) {
        pause(Hold::away);
    }
}

bool LoopHost::pause_takes(std::uint32_t vk) {
    const bool ours = vk < pause_keys_.size();
    if (ours && pause_keys_[vk]) {
        return true;  // the keyboard's repeat of the key that paused or resumed
    }
    const bool pause_key = vk == 'P' || vk == platform::vk::pause;
    if (paused()) {
        // Other keys do nothing while paused: neither pressed nor held.
        if (pause_key || hold_ == Hold::away) {
            if (ours) {
                pause_keys_[vk] = true;
            }
            resume();
        }
        return true;
    }
    if (pause_key && in_play()) {
        pause_keys_[vk] = true;
        pause(Hold::player);
        return true;
    }
    return false;
}

void LoopHost::press_key(std::uint32_t vk) {
    if (pause_takes(vk)) {
        return;
    }
    if (recorder_) {
        recorder_->key_down(vk);
    }
    keys_.press(vk);
    loop_.post(Message{MessageKind::key_down, vk, false});
}

void LoopHost::repeat_key(std::uint32_t vk) {
    if (paused() || (vk < pause_keys_.size() && pause_keys_[vk])) {
        return;
    }
    if (recorder_) {
        recorder_->key_repeat(vk);
    }
    loop_.post(Message{MessageKind::key_down, vk, false});
}

// A key let go while paused is let go at once: nothing reads it meanwhile,
// and it reads as up once play resumes.
void LoopHost::release_key(std::uint32_t vk) {
    if (vk < pause_keys_.size()) {
        pause_keys_[vk] = false;
    }
    if (keys_.held(vk)) {
        if (recorder_) {
            recorder_->key_up(vk);
        }
        keys_.release(vk);
    }
}

void LoopHost::tap_key(std::uint32_t vk) {
    if (pause_takes(vk)) {
        if (vk < pause_keys_.size()) {
            pause_keys_[vk] = false;
        }
        return;
    }
    if (recorder_) {
        recorder_->key_tap(vk);
    }
    keys_.press(vk);
    keys_.release(vk);
    loop_.post(Message{MessageKind::key_down, vk, false});
}

void LoopHost::release_keys() {
    pause_keys_.fill(false);
    if (recorder_) {
        recorder_->keys_lost();
    }
    keys_.release_all();
}

void LoopHost::post_system_key(std::uint32_t vk, bool alt) {
    if (paused()) {
        // Alt+F4 still closes at once, as the close box does; the system's
        // other keys do nothing while paused, as every other key.
        if (!(alt && vk == platform::vk::f4)) {
            return;
        }
        resume();
    }
    if (recorder_) {
        recorder_->system_key(vk);
    }
    loop_.post(Message{MessageKind::sys_key_down, vk, alt});
}

void LoopHost::post_close() {
    if (paused()) {
        resume();
    }
    if (recorder_) {
        recorder_->close();
    }
    loop_.post(Message{MessageKind::close, 0, false});
}

void LoopHost::system_paint() {
    // Same effect on the loop as invalidate_window; the recorder alone tells the two apart.
    loop_.invalidate();
    if (recorder_) {
        recorder_->system_paint();
    }
}

void LoopHost::report_window_rect(const platform::Rect& outer) {
    window_rect_ = outer;
    if (recorder_) {
        recorder_->window(outer);
    }
}

void LoopHost::answer_question(Question& question, Question::Button button) {
    // A held question is answered once the loop goes on.
    if (question.answered() || paused()) {
        return;
    }
    if (recorder_) {
        recorder_->answer(button);
    }
    question.press(button);
}

}  // namespace loop
