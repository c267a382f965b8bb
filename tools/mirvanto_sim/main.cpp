// mirvanto-sim: the game on a scripted platform.
#include <csignal>
#include <iostream>
#include <string_view>
#include <variant>

#include "app/sim/run_sim.h"
#include "languages.h"
#include "platform/base/program_name.h"
#include "platform/cli/command_line.h"
#include "release.h"

namespace {

// The help text is cut in two where the list of languages belongs. This half ends in the middle of
// the `language CODE` line, so its last blank must stay: main appends language_codes right there,
// and the newline that opens usage_end finishes the line. Both halves are raw strings, so every
// blank and line break in them is printed as it stands.
constexpr std::string_view usage = R"(usage: mirvanto-sim [SCRIPT]
       mirvanto-sim --help | --version

Runs the game on a scripted platform: virtual time, scripted keys and answers.
Reads the script from SCRIPT, or from standard input when SCRIPT is absent or
-, one command a line as it arrives; output is flushed after every command.
Exit status: 0 when the whole script ran, 1 when an expect found the state
different, 2 on a bad script (a frame that cannot be written among them) or
a mistake on the command line, 3 when the output could not be written (its
reader gone too); a difference or a bad line is told on standard error as
"mirvanto-sim: line N: WHAT". SCRIPT must be a regular file; lines are at
most 4194304 bytes, and text: a control byte but a blank makes a bad script.

Script: one command per line, `#` starts a comment. Numbers are decimal or
0x hexadecimal, with an optional minus sign. KEY is a virtual-key code or one
of CTRL ESC LEFT UP RIGHT DOWN RETURN SPACE TAB F10 A..Z 0..9.

First (comment lines may come before it):
  format N             the recording format the script is written in (1)
Before start:
  desktop W H          the desktop's size (64..16384 each; 800 600)
  seed N               the clock value that seeds the random generator (0)
  language CODE        the words the player reads: hu, the game's own, or )";

// After the codes of po/LINGUAS.
constexpr std::string_view usage_end = R"(
Any time:
  window L T R B       the window's outer rectangle from now on
  rand V...            values for the next random draws
  set NAME VALUE       a global, jatekos.FIELD, kijelzo.left, LIST[I].FIELD
  add LIST V...        append a record, every field in the state's order
  clear LIST           empty a list
  state                the whole state as one line of JSON
  expect JSON          the state has JSON's keys and values, or exit 1
  events               what happened since the previous events, then "end";
                       the latest 1048576 lines at least, after "dropped N
                       earlier events" where more came
  frame FILE           write the last frame as PNG
  pixel X Y            one pixel of the last frame, #RRGGBB
Running:
  start                start the program (time 0, one paint pending)
  advance MS           let MS milliseconds pass, delivering what falls due
  wait MS              let MS milliseconds pass, delivering nothing
  step [N]             deliver the next N (1) messages that are ready now
  paint                the system asks for a paint
  timer ID             one timer message now, out of schedule
  close                the window is closed through the system
  down KEY | up KEY    a key goes down (one key-down message) | is released
  repeat KEY [N]       N more key-down messages (auto-repeat)
  tap KEY              pressed and released: one message, one poll
  syskey KEY           a system key (ALT+KEY, or F10)
  answer yes|no|fail   answer the innermost open question

In a question, LEFT, RIGHT and TAB move the focus, RETURN and SPACE press it,
I and N press Yes (Igen) and No (Nem); after language en, Y and N.
)";

}  // namespace

// Control runs straight down: prepare the process, assemble the help, let cli::read judge the
// arguments, then hand the one operand to run_sim_file. The exit status comes either from
// cli::read, when it ends the run, or from the simulation; main makes up none of its own.
int main(int argc, char** argv) {
    platform::set_program_name(simtool::program_name);
    // A reader that goes away is output that cannot be written, told as such
    // (status 3), not a death without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // A named string that lives until main returns, so that the usage text is still there while
    // cli::read works, even if the field only views it. The parts are turned into std::string
    // first because string views cannot be joined with +.
    const std::string help =
        std::string(usage) + std::string(language_codes) + std::string(usage_end);
    // The initializers must keep the order of the struct's fields. One operand is the limit
    // because the code below looks at the first alone.
    const cli::Program program{
        .name = simtool::program_name,
        .version = release_version,
        .usage = help,
        .notice = release_notice,
        .max_operands = 1,
    };
    auto command_line = cli::read(program, argc, argv, std::cout, std::cerr);
    // An int in the variant means that the run ends here with that status. Past this check the
    // std::get below finds the parsed arguments.
    if (const int* status = std::get_if<int>(&command_line)) {
        return *status;
    }
    // A reference into command_line, which must therefore stay unchanged while the operands are in
    // use.
    const auto& operands = std::get<cli::Arguments>(command_line).operands;
    // No operand and a plain `-` take the same path: `mirvanto-sim` gives "-", `mirvanto-sim
    // a.txt` gives "a.txt".
    const std::string_view argument = operands.empty() ? "-" : operands.front();
    return simtool::run_sim_file(argument, std::cout, std::cerr);
}
