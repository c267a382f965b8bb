#pragma once
// The scripted platform: a host on virtual time whose input is a script.
// Keys, closes and paints come when the script says; time passes only in
// `advance`; a Yes/No question is answered by the script, which goes on
// inside its modal loop. Every message that reaches the window and every
// request made of the platform is traced, and the window keeps its last
// frame for inspection. A test may extend it, to paint into a window of its
// own.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/intl/catalogues.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop_host.h"
#include "platform/loop/watcher.h"
#include "platform/sim/script.h"
#include "platform/sim/trace.h"

namespace sim {

using loop::Message;

// What a desktop's side may be, in pixels.
constexpr int min_desktop_side = 64;
constexpr int max_desktop_side = 16384;

// What runs on the scripted platform. The platform knows of it only how to
// start it and which commands it takes beyond the platform's own.
class Program {
  public:
    virtual ~Program() = default;
    // The `start` command: runs until the program's message loop ends, and
    // gives its exit code.
    virtual int run() = 0;
    // Whether a command the platform does not know is one of the program's.
    virtual bool knows(std::string_view name) const = 0;
    // Runs one of its commands. Empty when it went well, otherwise the
    // problem, with the command's name in front.
    virtual std::optional<std::string> execute(const Command& command, std::ostream& out) = 0;
    // Its whole state now as one line, without the line's end: what `expect`
    // compares.
    virtual std::string state_line() = 0;
};

namespace detail {
// The clock exists before the loop that the host's base class builds on it.
struct ClockHolder {
    loop::VirtualClock clock;
};
}  // namespace detail

class SimHost : private detail::ClockHolder,
                private loop::Source,
                private loop::Picture,
                public loop::LoopHost {
  public:
    // Errors go to `err` as "PROGRAM: line N: WHAT", with the program's name.
    SimHost(std::istream& script, std::ostream& out, std::ostream& err);
    ~SimHost();
    SimHost(const SimHost&) = delete;
    SimHost& operator=(const SimHost&) = delete;

    // Shows the run as it goes; call before run().
    void watch(loop::Watcher& watcher) { watcher_ = &watcher; }
    // The program's catalogues, for a script that asks for a language; until
    // one does, the program's own words are shown.
    void use_catalogues(intl::Catalogues catalogues) { catalogues_ = std::move(catalogues); }
    // A run that writes no file: `frame` skips its file, and the first one
    // says so on the error stream, once.
    void skip_frames() { skip_frames_ = true; }

    // Runs the script to its end; `start` runs `program`. Gives the exit
    // status: 0 when the whole script ran, `state_differs` when an `expect`
    // found the program's state different, `bad_script` when it was bad (or
    // could not be read on), `unwritable_output` when the output could not be
    // written.
    int run(Program& program);
    static constexpr int state_differs = 1;
    static constexpr int bad_script = 2;
    static constexpr int unwritable_output = 3;

    bool register_window_class(const platform::WindowClass& window_class) override;
    platform::Rect desktop_rect() override;
    void show_window() override { invalidate_window(); }
    void destroy_window() override;
    void post_quit_message(int code) override;
    void set_timer(std::uint32_t id, std::uint32_t period_ms) override;
    void kill_timer(std::uint32_t id) override;
    platform::PaintTarget begin_paint() override;
    void end_paint() override;
    void play_sound(std::string_view file) override;

    // For the program's own commands.
    std::uint64_t now_ms() const { return clock.now_ms(); }
    platform::RunState run_state() const;
    // The window's picture as the last paint left it, drawn when it is asked
    // for; none before the first paint.
    const gdi::Bitmap* picture();
    bool started() const { return started_; }
    bool running() const { return started_ && !exit_code_; }
    std::optional<int> exit_code() const { return exit_code_; }

  protected:
    std::int64_t clock_seconds() override { return seed_; }
    void deliver(const Message& message) override;
    void question_opened(loop::Question& question) override;
    void question_closed(loop::Question& question) override;

  private:
    struct CommandEntry;
    static const CommandEntry* find_command(std::string_view name);

    // What the script asked to be delivered at one depth of open questions:
    // everything due up to a time (`advance`), or a number of messages that
    // are ready now (`step`). An outer one waits while a question opened
    // during it is open.
    struct Run {
        std::optional<std::uint64_t> until;
        std::optional<std::uint64_t> messages;
    };

    bool may_deliver(loop::MessageLoop& loop) override;
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) override;
    // Virtual time moves on to `ms`; false when the watcher stopped the run.
    bool pass_time(std::uint64_t ms);
    void show(bool painted);
    gdi::Bitmap* draw() override;

    // Reads and runs the next command; false once the script has ended or failed.
    bool step();
    // The script has stopped without failing: a watcher's state is taken.
    void note_end();
    // Ends the run with one line on the error stream; the first reason stays.
    void fail(int line, std::string_view what, int status);
    std::optional<std::string> execute(const Command& command);
    std::optional<std::string> check_phase(const Command& command, const CommandEntry& entry) const;
    Run& run_at(std::size_t depth);
    void grant() { ++granted_; }
    void trace(std::string_view line);
    int frame_width() const { return desktop_width_; }
    int frame_height() const { return desktop_height_; }

    // The commands; each reads its own arguments.
    std::optional<std::string> format(Arguments& args);
    std::optional<std::string> desktop(Arguments& args);
    std::optional<std::string> seed(Arguments& args);
    std::optional<std::string> language(Arguments& args);
    std::optional<std::string> window(Arguments& args);
    std::optional<std::string> start(Arguments& args);
    std::optional<std::string> advance(Arguments& args);
    std::optional<std::string> wait_command(Arguments& args);
    std::optional<std::string> step_command(Arguments& args);
    std::optional<std::string> expect(Arguments& args);
    std::optional<std::string> paint(Arguments& args);
    std::optional<std::string> timer(Arguments& args);
    std::optional<std::string> close(Arguments& args);
    std::optional<std::string> down(Arguments& args);
    std::optional<std::string> repeat(Arguments& args);
    std::optional<std::string> up(Arguments& args);
    std::optional<std::string> tap(Arguments& args);
    std::optional<std::string> syskey(Arguments& args);
    std::optional<std::string> answer(Arguments& args);
    std::optional<std::string> events(Arguments& args);
    std::optional<std::string> frame(Arguments& args);
    std::optional<std::string> pixel(Arguments& args);

    ScriptReader reader_;
    std::ostream& out_;
    std::ostream& err_;
    Program* program_ = nullptr;
    loop::Watcher* watcher_ = nullptr;
    std::optional<intl::Catalogues> catalogues_;
    bool failed_ = false;
    int status_ = 0;
    std::uint64_t commands_read_ = 0;
    std::int64_t format_ = 1;  // the recording format the script is written in
    bool differed_ = false;    // an expect found the state different
    bool stopped_ = false;     // by the watcher: the script stops, the status stays
    // For a watcher: the state line where the script stopped, at its end or
    // by the watcher, before the program that may still run is ended.
    std::optional<std::string> end_state_;
    bool skip_frames_ = false;
    bool told_skipped_ = false;

    int desktop_width_ = 800;
    int desktop_height_ = 600;
    std::int64_t seed_ = 0;

    bool started_ = false;
    std::optional<int> exit_code_;
    // Messages the script has asked to be delivered now, one each.
    std::uint64_t granted_ = 0;
    std::vector<Run> runs_;  // by depth of open questions

    void draw_recorded();

    Trace trace_;
    gdi::Bitmap screen_;  // the window's picture, the desktop's size once painted
    gdi::Context paint_context_;
    // A paint records its frame instead of drawing it (nobody may look), and
    // the window's picture is drawn from the last recording only when asked
    // for. Two recordings: the next paint's, and the one still to be drawn.
    std::array<gdi::Recording, 2> recordings_;
    std::size_t next_ = 0;
    bool recorded_ = false;  // the other one is still to be drawn
    gdi::Bitmap frame_;      // for a recorded frame of another size than the window
};

}  // namespace sim
