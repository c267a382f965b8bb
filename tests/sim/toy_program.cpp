/*
 * Runs a minimal window program on the scripted platform and collects what it did. run_toy builds
 * a host over the script, lets it run the program and copies the results out. In ToyProgram::run
 * the loop takes messages and dispatches them to procedure(), which sets timers, paints and asks
 * questions. Its paint count and answers stay in public members, which state_line() and run_toy
 * read. Script commands of its own go through knows() and execute().
 */
#include "tests/sim/toy_program.h"
#include "platform/base/vk.h"

#include <ostream>
#include <sstream>

#include "platform/base/program_name.h"

namespace simtest {

using loop::Message;
using loop::MessageKind;

// The window's callback holds `this`, so the program must live as long as the window can get
// messages. `returned` is set after the loop, so it stays false if the loop is left in any other
// way.
int ToyProgram::run() {
    host_.register_window_class({});
    host_.create_window({}, [this](const Message& m) { return procedure(m); });
    host_.show_window();
    Message message;
    while (host_.get_message(message)) {
        host_.dispatch_message(message);
    }
    returned = true;
    return host_.quit_code();
}

void ToyProgram::ask(const std::string& text) {
    const loop::Answer answer = host_.message_box(text, "caption");
    answers.push_back(answer);
    host_.play_sound(answer == loop::Answer::yes  ? "yes.wav"
                     : answer == loop::Answer::no ? "no.wav"
                                                  : "failed.wav");
}

long ToyProgram::procedure(const Message& m) {
    switch (m.kind) {
        case MessageKind::create:
            host_.set_timer(1, 25);
            return 0;
        case MessageKind::timer:
            if (m.param == 1) {
                host_.invalidate_window();
            } else if (m.param == 9) {
                // The timer is killed before the question is asked; otherwise it could fire again
                // while the question waits and ask a second time.
                host_.kill_timer(9);
                ask("nine");
            }
            return 0;
        case MessageKind::paint: {
            // Counting first makes the first paint use 0x563412 + 1 = 0x563413.
            ++paints;
            gdi::Context& dc = host_.begin_paint().context;
            gdi::set_pixel(dc, 3, 4, gdi::ColorRef(0x563412 + paints));
            host_.end_paint();
            return 0;
        }
        case MessageKind::key_down:
            if (m.param == 'Q') {
                // Piece by piece: g++ 12 at -O3 takes "Q" + string for an
                // overlapping copy (a false -Wrestrict).
                std::string caption = "Q";
                // A question asked while none is open is "Q1"; one asked over it is "Q2".
                caption += std::to_string(host_.message_loop().questions().size() + 1);
                ask(caption);
            } else if (m.param == 'T') {
                host_.set_timer(9, 100);
            } else if (m.param == platform::vk::escape) {
                host_.destroy_window();
            }
            return 0;
        case MessageKind::destroy:
            host_.kill_timer(1);
            host_.post_quit_message(0);
            return 0;
        default:
            return host_.default_window_procedure(m);
    }
}

// execute() treats any name it does not test for as "poll", so a name added here needs its own
// branch there.
bool ToyProgram::knows(std::string_view name) const {
    return name == "now" || name == "rect" || name == "seed?" || name == "poll";
}

std::optional<std::string> ToyProgram::execute(const sim::Command& command, std::ostream& out) {
    sim::Arguments args(command);
    // The key has to be taken before finish() checks the arguments, and an error returns before
    // anything is printed.
    const std::uint32_t vk = command.name() == "poll" ? args.key() : 0;
    if (!args.finish()) {
        return args.error();
    }
    if (command.name() == "now") {
        out << host_.now_ms() << '\n';
    } else if (command.name() == "rect") {
        const platform::Rect r = host_.window_rect();
        out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << '\n';
    } else if (command.name() == "seed?") {
        out << host_.time_seconds() << '\n';
    } else {
        out << (host_.async_key_state(vk) ? "pressed" : "up") << '\n';
    }
    return std::nullopt;
}

std::string ToyProgram::state_line() {
    std::string line = "{\"time\":" + std::to_string(host_.now_ms()) +
                       ",\"paints\":" + std::to_string(paints) + ",\"timers\":{";
    const char* separator = "";
    // The separator is empty before the first timer, so timers 1 and 9 give "1":25,"9":100.
    for (const auto& [id, period] : host_.message_loop().timers()) {
        line += separator;  // piece by piece, as in the caption above
        line += '"';
        line += std::to_string(id);
        line += "\":";
        line += std::to_string(period);
        separator = ",";
    }
    return line + "}}";
}

// The host uses the streams and the program uses the host, so they are declared in that order and
// destroyed in reverse.
ToyRun run_toy(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    platform::set_program_name("sim");
    sim::SimHost host(in, out, err);
    ToyProgram program(host);
    ToyRun result;
    result.status = host.run(program);
    result.out = out.str();
    result.err = err.str();
    result.returned = program.returned;
    result.answers = program.answers;
    return result;
}

}  // namespace simtest
