#pragma once
// A Yes/No question's buttons and keyboard, the same on every host: the
// focus starts on Yes; LEFT, RIGHT and TAB move it; RETURN and SPACE press
// the focused button; each button's letter key presses it (ui_text.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/intl/catalogue.h"
#include "platform/loop/ui_text.h"

namespace loop {

using platform::Answer;

class Question {
  public:
    enum class Button : std::uint8_t { yes, no };

    // `text` and `caption` as the program gave them; `words` has what the
    // player reads for them and for the buttons.
    Question(std::string text, std::string caption, const intl::Catalogue& words = {});

    // As the program asked it: what traces, states and recordings name it
    // by, whatever language it was shown in.
    const std::string& text() const { return text_; }
    const std::string& caption() const { return caption_; }
    // As the player reads it.
    const std::string& shown_text() const { return shown_text_; }
    const std::string& shown_caption() const { return shown_caption_; }
    const ui_text::Label& label(Button button) const { return button == Button::yes ? yes_ : no_; }

    Button focus() const { return focus_; }
    bool answered() const { return answered_; }
    Answer answer() const { return answer_; }

    void key_down(std::uint32_t vk);
    void press(Button button);
    void fail();  // the question could not be asked: neither answer

  private:
    std::string text_;
    std::string caption_;
    std::string shown_text_;
    std::string shown_caption_;
    ui_text::Label yes_;
    ui_text::Label no_;
    Button focus_ = Button::yes;
    bool answered_ = false;
    Answer answer_ = Answer::failed;
};

}  // namespace loop
