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
        }
    });
    procedure_(Message{MessageKind::create, 0, false});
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
    window_exists_ = false;
    procedure_(Message{MessageKind::destroy, 0, false});
}

Answer LoopHost::message_box(std::string_view text, std::string_view caption) {
    if (loop_.questions().size() >= max_open_questions) {
        // Each open question holds a modal loop on the stack; past this many,
        // a box that cannot be shown is the safe answer.
        return Answer::failed;
    }
    Question question{std::string(text), std::string(caption)};
    question_opened(question);
    const Answer answer = loop_.run_question(question);
    question_closed(question);
    return answer;
}

}  // namespace loop
