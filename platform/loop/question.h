#pragma once
// A Yes/No question's buttons and keyboard, the same on every host: the
// focus starts on Yes; LEFT, RIGHT and TAB move it; RETURN and SPACE press
// the focused button; each button's letter key presses it (ui_text.h).
#include <cstdint>
#include <string>

#include "platform/host/host.h"

namespace loop {

using platform::Answer;

class Question {
  public:
    enum class Button : std::uint8_t { yes, no };

    Question(std::string text, std::string caption);

    const std::string& text() const { return text_; }
    const std::string& caption() const { return caption_; }
    Button focus() const { return focus_; }
    bool answered() const { return answered_; }
    Answer answer() const { return answer_; }

    void key_down(std::uint32_t vk);
    void press(Button button);
    void fail();  // the question could not be asked: neither answer

  private:
    std::string text_;
    std::string caption_;
    Button focus_ = Button::yes;
    bool answered_ = false;
    Answer answer_ = Answer::failed;
};

}  // namespace loop
