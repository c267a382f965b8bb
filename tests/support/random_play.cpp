#include "tests/support/random_play.h"

#include <sstream>

namespace testsupport {

bool RandomPlayer::next(std::string& out) {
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
    if (tick_ % (60 * 40) == 0 && !play_.after_minute.empty()) {
        s << play_.after_minute << "\n";
    }
    out += s.str();
    return true;
}

std::string random_play_script(const RandomPlay& play) {
    RandomPlayer player(play);
    std::string script;
    while (player.next(script)) {
    }
    return script;
}

RandomPlaySource::int_type RandomPlaySource::underflow() {
    part_.clear();
    if (!player_.next(part_)) {
        return traits_type::eof();
    }
    setg(part_.data(), part_.data(), part_.data() + part_.size());
    return traits_type::to_int_type(part_[0]);
}

}  // namespace testsupport
