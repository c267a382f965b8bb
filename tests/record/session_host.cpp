/*
 * Plays a seeded random player and desktop against the message loop on a virtual clock, and logs
 * what reached the window. The loop calls may_deliver, which runs the input due by now through
 * act, and wait, which moves the clock on to whatever comes next. Both draw from one random_, as
 * do act and its helpers, so the order of the draws is part of a session: one roll added, dropped
 * or moved shifts those after it, for every seed.
 */
#include "tests/record/session_host.h"

#include <algorithm>

#include "platform/base/vk.h"
#include "tests/record/traces.h"

namespace recordtest {

namespace vk = platform::vk;
using loop::Message;
using loop::MessageKind;

// ClockHolder is the first base, so clock is already built when StandInHost is handed it.
SessionHost::SessionHost(const Session& session)
    : StandInHost(clock, static_cast<loop::Source&>(*this),
                  {.width = session.width,
                   .height = session.height,
                   .clock_seconds = 1700000000 + session.seed}),
      session_(session),
      random_(session.seed) {
    set_words(session.words);
    if (session.in_play) {
        set_title_shown([in_play = session.in_play] { return !in_play(); });
    }
}

long SessionHost::default_window_procedure(const Message& message) {
    if (message.kind == MessageKind::sys_key_down && message.alt && message.param == vk::enter) {
        full_screen_ = !full_screen_;
        const platform::Rect whole = desktop_rect();
        // Coming back gives a fixed rectangle, not the one the window had before.
        report_window_rect(full_screen_ ? whole : platform::Rect{10, 10, 300, 220});
        system_paint();
        return 0;
    }
    return StandInHost::default_window_procedure(message);
}

void SessionHost::deliver(const Message& message) {
    // Logged before it is handled, so a question it opens comes after it in the trace.
    if (const auto line = trace_line(message)) {
        trace.push_back(*line);
    }
    StandInHost::deliver(message);
    // Input that comes while the message is being handled: the loop finds it
    // before whatever else is due at the same moment.
    if (message.kind != MessageKind::paint && roll(12) == 0) {
        act();
    }
}

void SessionHost::question_opened(loop::Question& question) {
    trace.push_back("question " + question.text());
    system_paint();
}

bool SessionHost::may_deliver(loop::MessageLoop&) {
    // Catches up after a late wake: at 1000 with next_input_ at 700, steps of 250 and 120 give two
    // inputs now and leave 1070.
    while (!closed_ && next_input_ <= clock.now_ms()) {
        act();
        // Now and then two come at once.
        next_input_ += roll(8) == 0 ? 0 : std::uint64_t(1 + roll(400));
    }
    return true;
}

void SessionHost::wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) {
    const std::uint64_t now = clock.now_ms();
    const std::uint64_t end = std::uint64_t(session_.seconds) * 1000;
    if (now >= end) {
        // The first wait past the end closes the window; a program still waiting after that has
        // its loop abandoned, since the clock no longer moves.
        if (!closed_) {
            closed_ = true;
            post_close();
        } else {
            loop.abandon();
        }
        return;
    }
    std::uint64_t wake = std::min({deadline_ms.value_or(end), next_input_, end});
    // Busy elsewhere, or not scheduled: the loop wakes late.
    if (roll(60) == 0) {
        wake += std::uint64_t(1 + roll(400));
    }
    // With now 5000, a deadline of 5055 and input at 5020, this wakes at 5020, or 130 late at 5150
    // with both due. A deadline already past must not turn the clock back.
    clock.set(std::max(now, wake));
}

void SessionHost::toggle_key(std::uint32_t code) {
    if (keys().held(code)) {
        release_key(code);
    } else {
        press_key(code);
    }
}

void SessionHost::act() {
    const bool asked = !message_loop().questions().empty();
    // Paused for a few inputs at a time: P again, or any key after the
    // window was out of sight, resumes.
    if (paused() ? roll(6) == 0 : roll(150) == 0) {
        press_key(roll(2) == 0 ? std::uint32_t('P') : vk::pause);
        release_key('P');
        release_key(vk::pause);
        return;
    }
    if (!paused() && roll(400) == 0) {
        hold_away();
        return;
    }
    if (asked && roll(3) == 0) {
        act_on_question();
        return;
    }
    const int what = roll(100);
    if (what < 60) {
        act_in_play();
    } else if (what < 70) {
        if (keys().held(vk::control)) {
            repeat_key(vk::control);
        }
    } else if (what < 76) {
        // Calling an empty in_play would throw, so without one neither Space nor Escape is sent
        // here.
        if (!asked && session_.in_play && !session_.in_play()) {
            press_key(vk::space);  // a new game
            release_key(vk::space);
        }
    } else if (what < 77) {
        if (!asked && session_.in_play && session_.in_play()) {
            tap_key(vk::escape);  // the quit question
        }
    } else if (what < 83) {
        system_paint();  // uncovered
    } else if (what < 87) {
        move_window();
    } else if (what < 89) {
        post_system_key(vk::enter, true);  // Alt+Enter
    } else if (what < 90) {
        post_system_key(vk::f10, false);
    } else if (what < 92) {
        release_keys();  // another window took the keyboard
    } else {
        tap_key(vk::control);
    }
}

void SessionHost::act_in_play() {
    const std::uint32_t keys[] = {vk::left, vk::up, vk::right, vk::down, vk::control};
    toggle_key(keys[roll(5)]);
}

// Mostly No: a session that says Yes to the quit question ends there.
void SessionHost::act_on_question() {
    // Needs an open question, which act has checked.
    loop::Question& innermost = *message_loop().questions().back();
    const std::uint32_t yes = innermost.label(loop::Question::Button::yes).key;
    const std::uint32_t no = innermost.label(loop::Question::Button::no).key;
    const std::uint32_t keys[] = {vk::left, vk::tab, no, no, no, vk::enter, yes};
    const int what = roll(9);
    // Rolls 2 to 4 press No's key and 6 Yes's; 7 and 8 pick a button directly, No three times in
    // four.
    if (what < 7) {
        press_key(keys[what]);
        release_key(keys[what]);
    } else {
        answer_question(innermost,
                        roll(4) == 0 ? loop::Question::Button::yes : loop::Question::Button::no);
    }
}

void SessionHost::move_window() {
    const int left = roll(40) - 20;
    const int top = roll(40) - 20;
    // Braces fix the order of the two rolls, width before height, which plain call arguments would
    // not.
    report_window_rect({left, top, left + 100 + roll(300), top + 100 + roll(200)});
    system_paint();
}

}  // namespace recordtest
