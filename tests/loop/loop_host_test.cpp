/*
 * Drives a window and its message loop in a world where time stands still, so that a loop with
 * nothing left to deliver ends by itself. The host's log and the messages the window got show the
 * order of things. The tests go through the platform's default handling, the quit code, and
 * questions, whose modal loops run inside message_box().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/vk.h"
#include "platform/loop/loop_host.h"
#include "tests/loop/world.h"
#include "tests/support/stand_in_host.h"

namespace {

using loop::Answer;
using loop::Message;
using loop::MessageKind;

// Where time stands still, noting what reaches the window and which
// questions come and go.
class TestHost final : public testsupport::StandInHost {
  public:
    std::vector<std::string> log;

  protected:
    // Noted before it is handed on, so what the handling itself logs, such as a question opening,
    // comes after it.
    void deliver(const Message& message) override {
        log.push_back("deliver " + looptest::describe(message));
        StandInHost::deliver(message);
    }
    void question_opened(loop::Question& q) override { log.push_back("opened " + q.text()); }
    void question_closed(loop::Question& q) override { log.push_back("closed " + q.text()); }
};

// A window that leaves every message to the platform and notes what it got.
class DefaultWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        host.create_window({}, [this](const Message& m) {
            got.push_back(looptest::describe(m));
            // Only destroy is answered here; the rest goes to the default handling, which turns a
            // close into a destroy.
            return m.kind == MessageKind::destroy ? 0 : host.default_window_procedure(m);
        });
    }

    TestHost host;
    std::vector<std::string> got;
};

TEST_F(DefaultWindow, CreationSendsTheCreateMessageBeforeItReturns) {
    EXPECT_EQ(got, std::vector<std::string>{"create"});
    EXPECT_TRUE(host.window_exists());
}

TEST_F(DefaultWindow, DefaultHandling) {
    struct Case {
        const char* name;
        Message message;
        std::vector<std::string> got;
    };
    // Messages that the default handling sends in turn come through the same window procedure:
    // Alt+F4 arrives as a system key, leads to a close, and that to a destroy. `got` lists them
    // from creation on, so its last entry tells whether the window is gone.
    const std::vector<Case> cases = {
        {"a close request destroys the window",
         {MessageKind::close, 0, false},
         {"create", "close", "destroy"}},
        {"Alt+F4 closes it the same way",
         {MessageKind::sys_key_down, platform::vk::f4, true},
         {"create", "syskey 0x73", "close", "destroy"}},
        {"F10 alone changes nothing",
         {MessageKind::sys_key_down, platform::vk::f10, false},
         {"create", "syskey 0x79"}},
        {"another ALT combination changes nothing",
         {MessageKind::sys_key_down, 'X', true},
         {"create", "syskey 0x58"}},
        {"a key the window leaves alone changes nothing",
         {MessageKind::key_down, 'A', false},
         {"create", "key 0x41"}},
    };
    for (const Case& c : cases) {
        TestHost h;
        std::vector<std::string> seen;
        h.create_window({}, [&](const Message& m) {
            seen.push_back(looptest::describe(m));
            return m.kind == MessageKind::destroy ? 0 : h.default_window_procedure(m);
        });
        h.dispatch_message(c.message);
        EXPECT_EQ(seen, c.got) << c.name;
        EXPECT_EQ(h.window_exists(), c.got.back() != "destroy") << c.name;
    }
}

TEST_F(DefaultWindow, AWindowIsDestroyedOnce) {
    host.destroy_window();
    host.destroy_window();
    // With the window gone a late close reaches nobody, so nothing more is noted.
    host.dispatch_message({MessageKind::close, 0, false});
    EXPECT_EQ(got, (std::vector<std::string>{"create", "destroy"}));
}

TEST_F(DefaultWindow, TheLoopGivesItsMessagesThroughDeliveryAndEndsWithTheQuitCode) {
    host.show_window();
    host.set_timer(1, 0);  // never due in a world where time stands still
    host.post_quit_message(7);
    Message m;
    // The quit goes ahead of the paint that showing the window asks for.
    EXPECT_FALSE(host.get_message(m));
    EXPECT_EQ(host.quit_code(), 7);

    TestHost fresh;
    fresh.create_window({}, [](const Message&) { return 0L; });
    fresh.show_window();
    ASSERT_TRUE(fresh.get_message(m));
    fresh.dispatch_message(m);
    EXPECT_EQ(fresh.log, std::vector<std::string>{"deliver paint"});
    EXPECT_FALSE(fresh.get_message(m));
    EXPECT_EQ(fresh.quit_code(), 0);  // abandoned: no quit code came
}

TEST_F(DefaultWindow, AQuestionOpensAndClosesAroundItsModalLoop) {
    // Posted beforehand, since message_box() returns only once its modal loop has ended. That loop
    // takes the N as a no, and the window never gets the key, as the log shows.
    host.message_loop().post({MessageKind::key_down, 'N', false});
    EXPECT_EQ(host.message_box("Sure?", "Megerosites"), Answer::no);
    EXPECT_EQ(host.log, (std::vector<std::string>{"opened Sure?", "closed Sure?"}));
}

// If the limit were 2, the handler would run at depths 0, 1 and 2: two questions open and the
// third call is refused. Then no message is left, so the open ones fail too, innermost first,
// which makes 2 + 1 failed answers.
TEST(LoopHostQuestions, NestOnlySoDeep) {
    // Every question lets another one open on top, until the platform refuses.
    TestHost h;
    std::size_t deepest = 0;
    std::vector<Answer> answers;
    h.create_window({}, [&](const Message& m) -> long {
        if (m.kind == MessageKind::timer) {
            const std::size_t depth = h.message_loop().questions().size();
            deepest = std::max(deepest, depth);
            // Posted before the question opens, so that the question's modal loop finds it and
            // runs this handler again one level deeper. At the limit nothing is posted, which ends
            // the nesting.
            if (depth < loop::LoopHost::max_open_questions) {
                h.message_loop().post({MessageKind::timer, 1, false});
            }
            answers.push_back(h.message_box("again", "c"));
        }
        return 0;
    });
    h.message_loop().post({MessageKind::timer, 1, false});
    Message m;
    while (h.get_message(m)) {
        h.dispatch_message(m);
    }
    EXPECT_EQ(deepest, loop::LoopHost::max_open_questions);
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "opened again"),
              std::ptrdiff_t(loop::LoopHost::max_open_questions));
    EXPECT_EQ(answers, std::vector<Answer>(loop::LoopHost::max_open_questions + 1, Answer::failed));
    EXPECT_TRUE(h.message_loop().questions().empty());
}

}  // namespace
