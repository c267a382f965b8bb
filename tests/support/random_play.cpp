/*
 * Two players write scripts from a seeded generator. One plays blind, a tick at a time, into a
 * string that becomes the whole script or refills a stream buffer; the other looks at the game
 * whenever its queue of lines runs dry and chooses by what it sees. Each draw shifts the later
 * ones, so adding, dropping or reordering a gen_() call changes the play a seed stands for.
 */
#include "tests/support/random_play.h"

#include <random>
#include <sstream>

namespace testsupport {

bool RandomKeys::next(std::string& out) {
    // 40 ticks of 25 ms make a second, so a minute is 2400 ticks.
    const int ticks = play_.minutes * 60 * 40;
    if (tick_ >= ticks) {
        return false;
    }
    std::ostringstream s;
    if (tick_ < 0) {
        s << "desktop " << play_.width << " " << play_.height << "\nseed " << play_.seed
          << "\nstart\n";
        ++tick_;
        out += s.str();
        return true;
    }
    const char* keys[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
    const unsigned roll = gen_() % 100;
    // Drawn even when the roll needs no key. About four ticks in five press nothing and only let
    // time pass.
    const char* key = keys[gen_() % 5];
    if (roll < 6) {
        s << "down " << key << "\n";
    } else if (roll < 12) {
        s << "up " << key << "\n";
    } else if (roll < 14) {
        s << "tap " << key << "\n";
    } else if (roll < 18) {
        s << "repeat CTRL " << 1 + gen_() % 3 << "\n";
    } else if (roll == 18) {
        s << "down RETURN\nup RETURN\n";
    } else if (roll == 19 && gen_() % 10 == 0) {
        s << "paint\n";
    }
    s << "advance 25\n";
    if (!play_.after_tick.empty()) {
        s << play_.after_tick << "\n";
    }
    ++tick_;
    // Tested after the increment, so the first minute closes with tick 2400 and not before the
    // first tick.
    if (tick_ % (60 * 40) == 0 && !play_.after_minute.empty()) {
        s << play_.after_minute << "\n";
    }
    out += s.str();
    return true;
}

std::string random_play_script(const RandomPlay& play) {
    RandomKeys keys(play);
    std::string script;
    while (keys.next(script)) {
    }
    return script;
}

RandomPlaySource::int_type RandomPlaySource::underflow() {
    // next() appends, so without this the previous tick would be read again. The get area points
    // into part_, which must stay untouched until the next refill.
    part_.clear();
    if (!keys_.next(part_)) {
        return traits_type::eof();
    }
    setg(part_.data(), part_.data(), part_.data() + part_.size());
    return traits_type::to_int_type(part_[0]);
}

RandomPlayer::RandomPlayer(const RandomPlay& play, std::function<Situation()> look)
    : play_(play), look_(std::move(look)), gen_(play.seed), ticks_left_(play.minutes * 60 * 40) {}

// Looks again only when all queued lines are handed out. Every branch below queues at least one
// line or returns, so the loop ends.
std::string RandomPlayer::next_line() {
    while (lines_.empty()) {
        const Situation now = look_();
        if (!started_) {
            started_ = true;
            lines_.push_back("desktop " + std::to_string(play_.width) + " " +
                             std::to_string(play_.height));
            lines_.push_back("seed " + std::to_string(play_.seed));
            lines_.push_back("start");
        } else if (!now.running) {
            return "";
        } else if (ticks_left_ > 0) {
            --ticks_left_;
            play_tick(now);
        } else {
            finish(now);
        }
    }
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

void RandomPlayer::play_tick(const Situation& now) {
    const char* keys[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
    const unsigned roll = gen_() % 100;
    const char* key = keys[gen_() % 5];
    // An open question takes rolls 0 to 7, which leaves no "down" and only 8 to 11 for "up".
    if (now.question && roll < 8) {
        answer(now);
    } else if (roll < 6) {
        lines_.push_back(std::string("down ") + key);
    } else if (roll < 12) {
        lines_.push_back(std::string("up ") + key);
    } else if (roll < 14) {
        lines_.push_back(std::string("tap ") + key);
    } else if (roll < 18) {
        lines_.push_back("repeat CTRL " + std::to_string(1 + gen_() % 3));
    } else if (roll == 18 && !now.question) {
        lines_.push_back("tap RETURN");
    } else if (roll == 19 && now.playing && !now.question && gen_() % 6 == 0) {
        lines_.push_back("tap ESC");
    } else if (roll == 20 && gen_() % 10 == 0) {
        lines_.push_back("paint");
    }
    // Uneven steps, 0 included, vary the timing. They average 182 / 9, about 20 ms, so a minute
    // here is roughly 48 seconds of virtual time.
    const int steps[] = {25, 25, 25, 25, 25, 10, 40, 0, 7};
    lines_.push_back("advance " + std::to_string(steps[gen_() % 9]));
    if (!play_.after_tick.empty()) {
        lines_.push_back(std::string(play_.after_tick));
    }
}

void RandomPlayer::answer(const Situation& now) {
    // Comes first because a quit question can lie over a game-over one, and the innermost must be
    // answered.
    if (now.quit_question) {
        ++answers_.quit_no;
        press(false, now);
        return;
    }
    // Either way in turn, so that a game with two game-overs has both.
    const bool yes = answers_.game_over_yes <= answers_.game_over_no;
    // From 0 and 0 the first answer is Yes; then 1 <= 0 fails and the next is No.
    ++(yes ? answers_.game_over_yes : answers_.game_over_no);
    press(yes, now);
}

// By its letter, or by moving the focus onto the button and pressing it.
void RandomPlayer::press(bool yes, const Situation& now) {
    if (gen_() % 3 == 0) {
        lines_.push_back(yes ? "tap I" : "tap N");
        return;
    }
    // One move is sent without a second look, so this relies on each of the three keys reaching
    // the other button.
    if (now.yes_focused != yes) {
        const char* moves[] = {"LEFT", "RIGHT", "TAB"};
        lines_.push_back(std::string("tap ") + moves[gen_() % 3]);
    }
    lines_.push_back(gen_() % 2 == 0 ? "tap RETURN" : "tap SPACE");
}

// Out of any question, into a game, and out through the quit question.
void RandomPlayer::finish(const Situation& now) {
    // One step per look, repeated until the game stops running; no time is advanced here.
    if (now.quit_question) {
        ++answers_.quit_yes;
        press(true, now);
    } else if (now.question) {
        ++answers_.game_over_no;
        press(false, now);
    } else if (!now.playing) {
        lines_.push_back("tap SPACE");
    } else {
        lines_.push_back("tap ESC");
    }
}

// The base is built before buffer_ and only takes its address; the callback is set before anything
// can read.
LiveScript::LiveScript(std::function<std::string()> next) : std::istream(&buffer_) {
    buffer_.next = std::move(next);
}

LiveScript::Buffer::int_type LiveScript::Buffer::underflow() {
    line = next();
    if (line.empty()) {
        return traits_type::eof();
    }
    line += '\n';
    text += line;
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line.front());
}

// Overlapping matches count: "aa" occurs twice in "aaa". An empty pattern gives the length plus
// one.
std::size_t occurrences(std::string_view text, std::string_view pattern) {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace testsupport
