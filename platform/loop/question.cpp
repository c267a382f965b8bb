#include "platform/loop/question.h"

#include "platform/base/vk.h"
#include "platform/loop/ui_text.h"

namespace loop {

namespace vk = platform::vk;

Question::Question(std::string text, std::string caption)
    : text_(std::move(text)), caption_(std::move(caption)) {}

void Question::key_down(std::uint32_t code) {
    if (answered_) {
        return;
    }
    switch (code) {
        case vk::left:
        case vk::right:
        case vk::tab:
            focus_ = focus_ == Button::yes ? Button::no : Button::yes;
            break;
        case vk::enter:
        case vk::space:
            press(focus_);
            break;
        case ui_text::yes_key:
            press(Button::yes);
            break;
        case ui_text::no_key:
            press(Button::no);
            break;
        default:
            break;
    }
}

void Question::press(Button button) {
    if (answered_) {
        return;
    }
    answered_ = true;
    answer_ = button == Button::yes ? Answer::yes : Answer::no;
}

void Question::fail() {
    if (answered_) {
        return;
    }
    answered_ = true;
    answer_ = Answer::failed;
}

}  // namespace loop
