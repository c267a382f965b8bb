#include "tests/support/random_play.h"

#include <random>
#include <sstream>

namespace testsupport {

std::string random_play_script(const RandomPlay& play) {
    std::mt19937 gen(play.seed);
    const char* keys[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
    std::ostringstream s;
    s << "desktop " << play.width << " " << play.height << "\nseed " << play.seed << "\nstart\n";
    const int ticks = play.minutes * 60 * 40;
    for (int i = 0; i < ticks; ++i) {
        const unsigned roll = gen() % 100;
        const char* key = keys[gen() % 5];
        if (roll < 6) {
            s << "down " << key << "\n";
        } else if (roll < 12) {
            s << "up " << key << "\n";
        } else if (roll < 14) {
            s << "tap " << key << "\n";
        } else if (roll < 18) {
            s << "repeat CTRL " << 1 + gen() % 3 << "\n";
        } else if (roll == 18) {
            s << "down RETURN\nup RETURN\n";
        } else if (roll == 19 && gen() % 10 == 0) {
            s << "paint\n";
        }
        s << "advance 25\n";
        if (!play.after_tick.empty()) {
            s << play.after_tick << "\n";
        }
    }
    return s.str();
}

std::size_t occurrences(std::string_view text, std::string_view pattern) {
    std::size_t count = 0;
    for (std::size_t at = text.find(pattern); at != std::string_view::npos;
         at = text.find(pattern, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace testsupport
