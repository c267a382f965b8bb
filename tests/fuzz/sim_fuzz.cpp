// Any bytes at all as a script of mirvanto-sim: the reader and every command,
// the game's own included, must take it or refuse it, never crash, leak or
// read out of bounds. Each input is one whole run, in-process.
//
// A few lines are left out, so that every run stays short and writes no
// file: `frame`, which writes one; sizes beyond 256 pixels; and, once the
// run has let 2 s of virtual time or 1000 auto-repeats pass, any more. A
// script that names no desktop gets a small one, 256 x 192, before its
// `start`: every paint fills the whole desktop's frame, and 800 x 600 of it
// would be most of the time a run takes. (`language` may read a catalogue,
// which is its own fuzzer's.)
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/run_sim.h"
#include "platform/sim/script.h"

namespace {

// What the script so far has asked for.
struct Budget {
    std::int64_t time_ms = 2'000;
    std::int64_t repeats = 1000;
};

std::int64_t number_or_zero(const std::string& word) {
    const sim::ParsedNumber n = sim::parse_number(word);
    return n.status == sim::NumberStatus::ok ? n.value : 0;
}

// Whether every number among the words is at most `most`.
bool all_at_most(const std::vector<std::string>& words, std::int64_t most) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (number_or_zero(words[i]) > most) {
            return false;
        }
    }
    return true;
}

bool takes_long(const std::vector<std::string>& words, Budget& budget) {
    const std::string& name = words.front();
    if (name == "frame") {
        return true;
    }
    if (name == "desktop" || (name == "set" && words.size() > 1 &&
                              (words[1] == "ablakszel" || words[1] == "ablakmag"))) {
        return !all_at_most(words, 256);
    }
    if ((name == "advance" || name == "wait") && words.size() > 1) {
        budget.time_ms -= number_or_zero(words[1]);
        return budget.time_ms < 0;
    }
    if (name == "repeat" && words.size() > 2) {
        budget.repeats -= number_or_zero(words[2]);
        return budget.repeats < 0;
    }
    return false;
}

std::string short_run(std::string_view input) {
    std::string script;
    Budget budget;
    bool desktop = false;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        const std::vector<std::string> words = sim::split_words(line);
        if (!desktop && !words.empty() && (words[0] == "desktop" || words[0] == "start")) {
            desktop = true;
            if (words[0] == "start") {
                script += "desktop 256 192\n";
            }
        }
        if (words.empty() || !takes_long(words, budget)) {
            script.append(line);
            script.push_back('\n');
        }
    }
    return script;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const simtool::SimResult run = simtool::run_sim_script(short_run(input));
    // Every failure names its line, on one line of printable text.
    if (run.status != 0) {
        const std::string_view err = run.err;
        if (!err.starts_with("mirvanto-sim: line ") || err.find('\n') != err.size() - 1) {
            __builtin_trap();
        }
        for (char c : err.substr(0, err.size() - 1)) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
