/*
 * Checks how a yes/no question turns keys, presses and failures into one lasting answer, and how
 * the message loop runs a question while the window keeps working. The first tests feed a Question
 * directly, with no loop. The ModalLoop tests open questions from a timer handler, so each
 * run_question call sits inside the dispatch of the message that opened it, and a second question
 * nests in the first. Actions scheduled in the World post keys at set moments, and the order of
 * its log shows who took each message.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/vk.h"
#include "platform/loop/question.h"
#include "tests/loop/world.h"
#include "tests/support/catalogues.h"

namespace {

using loop::Answer;
using loop::Message;
using loop::MessageKind;
using loop::Question;
using looptest::World;
namespace vk = platform::vk;

const char* name(Answer answer) {
    switch (answer) {
        case Answer::yes:
            return "yes";
        case Answer::no:
            return "no";
        case Answer::failed:
            return "failed";
    }
    return "?";
}

TEST(Question, KeysMoveTheFocusAndPressButtons) {
    struct Case {
        std::vector<std::uint32_t> keys;
        bool answered;
        Answer answer;
        Question::Button focus;
    };
    using B = Question::Button;
    // Focus starts on yes, and left, right and tab each move it to the other button: left then
    // space presses no, and two tabs come back to yes. A letter presses its button without moving
    // the focus, so right then 'I' answers yes with the focus still on no. An unanswered question
    // reads as failed.
    const std::vector<Case> cases = {
        {{}, false, Answer::failed, B::yes},
        {{vk::enter}, true, Answer::yes, B::yes},
        {{vk::space}, true, Answer::yes, B::yes},
        {{vk::right}, false, Answer::failed, B::no},
        {{vk::right, vk::enter}, true, Answer::no, B::no},
        {{vk::left, vk::space}, true, Answer::no, B::no},
        {{vk::tab, vk::tab, vk::enter}, true, Answer::yes, B::yes},
        {{vk::right, vk::left}, false, Answer::failed, B::yes},
        {{'I'}, true, Answer::yes, B::yes},
        {{'N'}, true, Answer::no, B::yes},
        {{vk::right, 'I'}, true, Answer::yes, B::no},
        {{vk::escape, 'A', vk::up, vk::down, vk::control, vk::enter}, true, Answer::yes, B::yes},
        {{'N', 'I', vk::enter}, true, Answer::no, B::yes},  // the first press stands
        {{'N', vk::right}, true, Answer::no, B::yes},       // an answered one takes no keys
    };
    for (const Case& c : cases) {
        Question q{"text", "caption"};
        for (std::uint32_t k : c.keys) {
            q.key_down(k);
        }
        std::string keys;
        for (std::uint32_t k : c.keys) {
            keys += std::to_string(k) + " ";
        }
        EXPECT_EQ(q.answered(), c.answered) << keys;
        EXPECT_EQ(q.answer(), c.answer) << keys;
        EXPECT_EQ(q.focus(), c.focus) << keys;
    }
}

TEST(Question, FailingGivesNeitherAnswerAndKeepsAGivenOne) {
    Question failed{"t", "c"};
    failed.fail();
    failed.key_down('I');
    EXPECT_TRUE(failed.answered());
    EXPECT_EQ(failed.answer(), Answer::failed);

    Question answered{"t", "c"};
    answered.press(Question::Button::no);
    answered.fail();
    EXPECT_EQ(answered.answer(), Answer::no);
}

// The marker's letter is the key, wherever it stands; "&&" is shown as one.
TEST(Question, ALabelsAmpersandMarksItsKey) {
    struct Case {
        const char* marked;
        const char* shown;
        std::uint32_t key;
    };
    // A key of 0 means the label has none. In "A&&B &C" the doubled ampersand marks nothing, so
    // the key is 'C'; in "&A&B" both markers vanish but the first one gives the key. A lower-case
    // letter gives its upper-case key, a trailing ampersand stays in the text, and a marker before
    // '-' or a non-ASCII letter is dropped without giving a key.
    const Case cases[] = {
        {"&Igen", "Igen", 'I'},         {"&No", "No", 'N'},   {"Y&es", "Yes", 'E'},
        {"&yes", "yes", 'Y'},           {"&1st", "1st", '1'}, {"A&&B &C", "A&B C", 'C'},
        {"&&Yes", "&Yes", 0},           {"Yes", "Yes", 0},    {"Yes&", "Yes&", 0},
        {"&\xC3\xB6k", "\xC3\xB6k", 0}, {"&-", "-", 0},       {"&A&B", "AB", 'A'},
    };
    for (const Case& c : cases) {
        const loop::ui_text::Label label = loop::ui_text::label(c.marked);
        EXPECT_EQ(label.text, c.shown) << c.marked;
        EXPECT_EQ(label.key, c.key) << c.marked;
    }
}

// A question keeps the program's words for what it is; the player reads
// the catalogue's, and its buttons' letters are the catalogue's too.
TEST(Question, ShowsThePlayersWordsAndTakesTheirLetters) {
    struct Case {
        const char* language;
        std::uint32_t key;
        bool answered;
        Answer answer;
    };
    const Case cases[] = {
        {"hu", 'I', true, Answer::yes},     {"hu", 'N', true, Answer::no},
        {"hu", 'Y', false, Answer::failed}, {"en", 'Y', true, Answer::yes},
        {"en", 'N', true, Answer::no},      {"en", 'I', false, Answer::failed},
    };
    for (const Case& c : cases) {
        const intl::Catalogue words = testsupport::built_catalogue(c.language);
        Question q{"Biztosan ki akarsz lepni?", "Megerosites", words};
        q.key_down(c.key);
        EXPECT_EQ(q.answered(), c.answered) << c.language << " " << char(c.key);
        EXPECT_EQ(q.answer(), c.answer) << c.language << " " << char(c.key);
        EXPECT_EQ(q.text(), "Biztosan ki akarsz lepni?");
        EXPECT_EQ(q.caption(), "Megerosites");
    }
    const Question english{"Biztosan ki akarsz lepni?", "Megerosites",
                           testsupport::built_catalogue("en")};
    EXPECT_EQ(english.shown_text(), "Are you sure you want to quit?");
    EXPECT_EQ(english.shown_caption(), "Confirmation");
    EXPECT_EQ(english.label(Question::Button::yes).text, "Yes");
    EXPECT_EQ(english.label(Question::Button::no).text, "No");
    // With no catalogue given, the program's own words are shown and the buttons fall back to
    // Hungarian labels.
    const Question own{"Biztosan ki akarsz lepni?", "Megerosites"};
    EXPECT_EQ(own.shown_text(), "Biztosan ki akarsz lepni?");
    EXPECT_EQ(own.label(Question::Button::yes).text, "Igen");
    EXPECT_EQ(own.label(Question::Button::no).text, "Nem");
}

Message key(std::uint32_t vk) {
    return Message{MessageKind::key_down, vk, false};
}

class ModalLoop : public ::testing::Test {
  protected:
    // Timer 1 ticks every 25 ms and asks for a paint; timers 2 and 3, once
    // each, open the questions "outer" and "inner".
    void SetUp() override {
        w.loop.set_timer(1, 25);
        w.loop.set_timer(2, 100);
        w.loop.set_timer(3, 130);
        w.on_message([this](const Message& m) {
            if (m.kind != MessageKind::timer) {
                return;
            }
            if (m.param == 1) {
                w.loop.invalidate();
                return;
            }
            // Killed before the question opens, because the nested loop goes on delivering timers:
            // timer 2 would come due again at 200 ms and open another question.
            w.loop.kill_timer(m.param);
            const std::string text = m.param == 2 ? "outer" : "inner";
            Question q{text, "caption"};
            const Answer answer = w.loop.run_question(q);
            // run_question returns when the nested loop has ended, so the clock read here gives
            // the moment of the answer, not of the opening: "160 outer no" for a question opened
            // at 100.
            w.note(std::to_string(w.clock.now_ms()) + " " + text + " " + name(answer));
        });
    }

    std::vector<std::string> log_from(std::uint64_t ms) const {
        std::vector<std::string> lines;
        for (const std::string& line : w.log) {
            // stoull reads the leading time and stops at the space, so "125 paint" gives 125. It
            // throws on a line that does not begin with a number, so notes must begin with their
            // time too.
            if (std::stoull(line) >= ms) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    World w;
};

TEST_F(ModalLoop, KeepsTheWindowGoingWhileKeysGoToTheQuestion) {
    w.loop.kill_timer(3);
    // Moves the focus to no, which makes the enter at 160 answer no. Neither key shows in the log,
    // since the question takes them; the 'A' at 170 comes after it has closed and reaches the
    // window.
    w.at(110, [this] { w.loop.post(key(vk::right)); });
    w.at(160, [this] {
        EXPECT_EQ(w.loop.questions().size(), 1u);
        w.loop.post(key(vk::enter));
    });
    w.at(170, [this] { w.loop.post(key('A')); });
    w.run_until(172);
    EXPECT_EQ(log_from(100),
              (std::vector<std::string>{"100 timer 1", "100 paint", "100 timer 2", "125 timer 1",
                                        "125 paint", "150 timer 1", "150 paint", "160 outer no",
                                        "170 key 0x41"}));
    EXPECT_TRUE(w.loop.questions().empty());
}

TEST_F(ModalLoop, NestsAndGivesKeysToTheInnermostQuestion) {
    // The outer question opened at 100 and the inner at 130, so both are open here, innermost
    // last. The 'N' closes the inner one alone, which leaves the outer to take the 'I' at 155.
    w.at(140, [this] {
        ASSERT_EQ(w.loop.questions().size(), 2u);
        EXPECT_EQ(w.loop.questions()[0]->text(), "outer");
        EXPECT_EQ(w.loop.questions()[1]->text(), "inner");
        w.loop.post(key('N'));
    });
    w.at(155, [this] { w.loop.post(key('I')); });
    w.run_until(160);
    EXPECT_EQ(log_from(100),
              (std::vector<std::string>{"100 timer 1", "100 paint", "100 timer 2", "125 timer 1",
                                        "125 paint", "130 timer 3", "140 inner no", "150 timer 1",
                                        "150 paint", "155 outer yes"}));
}

// A click is read with the input, before the loop takes what is due: the
// question's loop ends first, as when a key answers it.
TEST_F(ModalLoop, AnAnswerReadWithTheInputEndsTheLoopBeforeAnythingMore) {
    w.loop.kill_timer(3);
    // Timer 1 is due at 125 as well. The press runs from may_deliver, before that tick is
    // delivered, so the tick and its paint are logged after the answer.
    w.at(125, [this] { w.loop.questions().back()->press(Question::Button::yes); });
    w.run_until(130);
    EXPECT_EQ(log_from(100),
              (std::vector<std::string>{"100 timer 1", "100 paint", "100 timer 2", "125 outer yes",
                                        "125 timer 1", "125 paint"}));
}

TEST_F(ModalLoop, QuittingFailsEveryOpenQuestion) {
    w.at(140, [this] { w.loop.post_quit(0); });
    // The end is far off, so it is the quit that stops the run; timer 1 would otherwise tick again
    // at 150. The nested calls unwind with the inner question first.
    w.run_until(1000);
    EXPECT_EQ(log_from(100), (std::vector<std::string>{"100 timer 1", "100 paint", "100 timer 2",
                                                       "125 timer 1", "125 paint", "130 timer 3",
                                                       "140 inner failed", "140 outer failed"}));
    EXPECT_EQ(w.loop.quit_code(), 0);
}

TEST_F(ModalLoop, AbandoningFailsEveryOpenQuestion) {
    w.run_until(135);
    EXPECT_EQ(log_from(130),
              (std::vector<std::string>{"130 timer 3", "135 inner failed", "135 outer failed"}));
    // No quit was posted, so there is no code, though the loop counts as quitting.
    EXPECT_FALSE(w.loop.quit_code());
    EXPECT_TRUE(w.loop.quitting());
}

TEST(ModalLoopAfterQuit, AQuestionAskedOnceTheLoopEndsFailsAtOnce) {
    World w;
    w.loop.post_quit(0);
    Question q{"late", "caption"};
    EXPECT_EQ(w.loop.run_question(q), Answer::failed);
    EXPECT_TRUE(w.loop.questions().empty());
}

}  // namespace
