#pragma once
// What a RandomPlayer sees of a game run in-process on the scripted
// platform.
#include "model/allapot.h"
#include "platform/loop/question.h"
#include "platform/sim/sim_host.h"
#include "tests/support/random_play.h"

namespace testsupport {

inline Situation situation(const sim::SimHost& host, const Allapot& a) {
    Situation now;
    now.running = host.running();
    now.playing = a.jatekallapota == 1;
    const auto& open = host.message_loop().questions();
    if (!open.empty()) {
        now.question = true;
        now.quit_question = open.back()->text() == "Biztosan ki akarsz lepni?";
        now.yes_focused = open.back()->focus() == loop::Question::Button::yes;
    }
    return now;
}

}  // namespace testsupport
