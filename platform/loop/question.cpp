/*
 * Splits marked button words into text and key, and settles a question once. Key codes either move
 * the focus or end in press(); whichever of press() and fail() comes first sets the answer, and
 * later calls change nothing.
 */
#include "platform/loop/question.h"

#include "platform/base/vk.h"

namespace loop {

namespace vk = platform::vk;

namespace ui_text {

Label label(std::string_view marked) {
    Label made;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        char c = marked[i];
        // An ampersand that ends the text marks nothing and stays in it. Only the first marked
        // letter or digit sets the key: "&a&b" reads "ab" with A's key.
        if (c == '&' && i + 1 < marked.size()) {
            c = marked[++i];
            if (c != '&' && made.key == 0) {
                const char upper = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
                if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) {
                    made.key = vk::key(upper);
                }
            }
        }
        made.text.push_back(c);
    }
    return made;
}

}  // namespace ui_text

// The shown texts are translated from the members text_ and caption_, which must stay declared
// before them.
Question::Question(std::string text, std::string caption, const intl::Catalogue& words)
    : text_(std::move(text)),
      caption_(std::move(caption)),
      shown_text_(words.translate(text_)),
      shown_caption_(words.translate(caption_)),
      yes_(ui_text::label(words.translate(ui_text::yes_button))),
      no_(ui_text::label(words.translate(ui_text::no_button))) {}

void Question::key_down(std::uint32_t code) {
    if (answered_) {
        return;
    }
    switch (code) {
        case vk::left:
        case vk::right:
        case vk::tab:
            focus_ = focus_ == Button::yes ? Button::no : Button::yes;
            return;
        case vk::enter:
        case vk::space:
            press(focus_);
            return;
        default:
            break;
    }
    // A label without a key holds 0, so code 0 must match neither; if both share a key, Yes wins.
    if (code == yes_.key && code != 0) {
        press(Button::yes);
    } else if (code == no_.key && code != 0) {
        press(Button::no);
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
