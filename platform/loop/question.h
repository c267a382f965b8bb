#pragma once
// A Yes/No question's buttons and keyboard, the same on every host: the
// focus starts on Yes ("Igen"); LEFT, RIGHT and TAB move it; RETURN and SPACE
// press the focused button; I presses Yes and N presses No.
#include <cstdint>
#include <string>

namespace loop {

enum class Answer : std::uint8_t { yes, no, failed };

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

    static constexpr const char* yes_label = "Igen";
    static constexpr const char* no_label = "Nem";

  private:
    std::string text_;
    std::string caption_;
    Button focus_ = Button::yes;
    bool answered_ = false;
    Answer answer_ = Answer::failed;
};

}  // namespace loop
