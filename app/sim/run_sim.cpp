/*
 * Plays a script of the game on a simulated host and turns the outcome into an exit status. The
 * entry points differ in where the script comes from (an open file, a path, standard input or a
 * string), and all of them end in the run_sim that takes a stream, which builds a new host and
 * game for each call. Files pass through open_script, which secures the standard descriptors
 * before it opens anything. read_recording opens its file the same way but only summarizes it,
 * without running the game.
 */
#include "app/sim/run_sim.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <istream>
#include <memory>
#include <sstream>

#include "app/alkalmazas.h"
#include "app/sim/game_program.h"
#include "platform/base/printable.h"
#include "platform/base/program_name.h"
#include "platform/files/file_stream.h"
#include "platform/sim/sim_host.h"

namespace simtool {

intl::Catalogues game_catalogues() {
    return intl::Catalogues::of_program(MIRVANTO_TEXT_DOMAIN, MIRVANTO_OWN_LANGUAGE);
}

int run_sim(std::istream& script, std::ostream& out, std::ostream& err, loop::Watcher* watcher,
            std::optional<intl::Catalogues> catalogues) {
    sim::SimHost host(script, out, err);
    // Both calls come before host.run, so the watcher is in place from the first line of the
    // script.
    if (watcher != nullptr) {
        host.watch(*watcher);
        host.skip_frames();
    }
    host.use_catalogues(catalogues ? std::move(*catalogues) : game_catalogues());
    // The program keeps its pictures and lists for the whole run: off the stack.
    auto program = std::make_unique<Alkalmazas>(host);
    GameProgram game(host, *program);
    return host.run(game);
}

namespace {

// A standard stream that was closed stays unusable as it was, but its
// descriptor is taken, so that no file the program opens (a frame being
// written) receives the output or becomes the script.
void hold_standard_descriptors() {
    // Goes upward from 0 because open returns the lowest free descriptor: with 0 open and 1
    // closed, it returns 1 itself, which then simply stays open. Only a different number has to be
    // duplicated onto fd and closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // Opened in the direction the stream is not used in, so reading descriptor 0 or
            // writing 1 or 2 still fails, as it would on a closed one.
            const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
            if (held >= 0 && held != fd) {
                dup2(held, fd);
                close(held);
            }
        }
    }
}

}  // namespace

std::optional<files::OpenFile> open_script(std::string_view path, std::ostream& err) {
    hold_standard_descriptors();
    files::OpenFile file = files::open_local_file(path, max_script_bytes);
    if (!file.is_open()) {
        const std::string& reason = file.info().reason;
        err << platform::program_name() << ": " << platform::printable(path) << ": "
            << (reason.empty() ? "No such file or directory" : reason) << '\n';
        return std::nullopt;
    }
    return file;
}

int run_sim_file(files::OpenFile script, std::ostream& out, std::ostream& err,
                 loop::Watcher* watcher) {
    // The buffer takes over the open file and must outlive the stream, which only points to it.
    files::InputBuffer buffer(std::move(script));
    std::istream in(&buffer);
    return run_sim(in, out, err, watcher);
}

int run_sim_file(std::string_view path, std::ostream& out, std::ostream& err) {
    if (path == "-") {
        // Standard input does not go through open_script, so the descriptors are held here, before
        // the run can open a file.
        hold_standard_descriptors();
        files::InputBuffer standard_input(0);
        std::istream script(&standard_input);
        return run_sim(script, out, err);
    }
    std::optional<files::OpenFile> file = open_script(path, err);
    // When opening failed, open_script has already told why, so only the status is given.
    return file ? run_sim_file(std::move(*file), out, err) : sim::SimHost::bad_script;
}

std::optional<sim::RecordingSummary> read_recording(std::string_view path, std::ostream& err) {
    std::optional<files::OpenFile> file = open_script(path, err);
    if (!file) {
        return std::nullopt;
    }
    files::InputBuffer buffer(std::move(*file));
    std::istream script(&buffer);
    sim::RecordingSummary summary = sim::summarize_recording(script);
    // A summary with a problem is dropped whole, even if part of the recording was read.
    if (!summary.problem.empty()) {
        err << platform::program_name() << ": line " << summary.problem_line << ": "
            << sim::printable(summary.problem) << '\n';
        return std::nullopt;
    }
    return summary;
}

SimResult run_sim_script(std::string_view script, std::optional<intl::Catalogues> catalogues) {
    platform::set_program_name(program_name);
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    SimResult result;
    // Without a watcher the script's frame lines are not skipped.
    result.status = run_sim(in, out, err, nullptr, std::move(catalogues));
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace simtool
