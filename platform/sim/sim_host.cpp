/*
 * Drives a program's message loop from a script on virtual time. run() reads commands through
 * step() until `start`, which calls the program; while the program runs, its loop comes back
 * through may_deliver() and wait(), and these read on in the same script, so one step() is nested
 * in another. A command changes a setting, reports something, posts a message together with a
 * grant to deliver it, or sets a Run for the current depth of open questions. Paints are kept as
 * recordings and drawn when a picture is asked for. Failures gather in fail(), whose status run()
 * returns.
 */
#include "platform/sim/sim_host.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>

#include "platform/base/program_name.h"
#include "platform/base/vk.h"
#include "platform/sim/json_compare.h"
#include "platform/sim/png_writer.h"
#include "platform/sim/recording.h"

namespace sim {

namespace {

// Limits for Arguments::number(), which works in 64 bits. An argument checked against the 32-bit
// ones can then be cast down without losing anything.
constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t uint32_max = std::numeric_limits<std::uint32_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

// At least two digits: key 27 gives "0x1b", key 7 gives "0x07". The longest result, "0xffffffff",
// fits the buffer with its end.
std::string hex_key(std::uint32_t vk) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%02x", unsigned(vk));
    return text;
}

using Error = std::optional<std::string>;

}  // namespace

// When a command may run.
enum class Phase { before_start, any_time, running };

// A row of the command table. It is a member type so that the table can point to the host's
// private command methods.
struct SimHost::CommandEntry {
    std::string_view name;
    Phase phase;
    Error (SimHost::*run)(Arguments&);
};

// Null means the name is not the platform's; execute() then asks the program about it.
const SimHost::CommandEntry* SimHost::find_command(std::string_view name) {
    // The array's size has to change with its rows: a size too large would leave rows with an
    // empty name and no method to call.
    static constexpr std::array<CommandEntry, 22> commands = {{
        {"format", Phase::any_time, &SimHost::format},
        {"desktop", Phase::before_start, &SimHost::desktop},
        {"seed", Phase::before_start, &SimHost::seed},
        {"language", Phase::before_start, &SimHost::language},
        {"window", Phase::any_time, &SimHost::window},
        {"start", Phase::any_time, &SimHost::start},
        {"advance", Phase::running, &SimHost::advance},
        {"wait", Phase::running, &SimHost::wait_command},
        {"step", Phase::running, &SimHost::step_command},
        {"expect", Phase::any_time, &SimHost::expect},
        {"paint", Phase::running, &SimHost::paint},
        {"timer", Phase::running, &SimHost::timer},
        {"close", Phase::running, &SimHost::close},
        {"down", Phase::running, &SimHost::down},
        {"repeat", Phase::running, &SimHost::repeat},
        {"up", Phase::running, &SimHost::up},
        {"tap", Phase::running, &SimHost::tap},
        {"syskey", Phase::running, &SimHost::syskey},
        {"answer", Phase::running, &SimHost::answer},
        {"events", Phase::any_time, &SimHost::events},
        {"frame", Phase::any_time, &SimHost::frame},
        {"pixel", Phase::any_time, &SimHost::pixel},
    }};
    for (const CommandEntry& entry : commands) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

// The bases are built in the order the class lists them, so the clock and the source exist when
// LoopHost receives them. The streams are held by reference and must outlive the host.
SimHost::SimHost(std::istream& script, std::ostream& out, std::ostream& err)
    : LoopHost(clock, static_cast<loop::Source&>(*this)), reader_(script), out_(out), err_(err) {}

// The watcher is held by pointer and is called once more here, so it must outlive the host.
SimHost::~SimHost() {
    if (watcher_) {
        watcher_->ended();
    }
}

int SimHost::run(Program& program) {
    program_ = &program;
    // The step that runs `start` lasts as long as the program does. Commands after the program's
    // end are read here again.
    while (step()) {
    }
    if (watcher_) {
        // The run ends where its script did, a program still running as
        // mirvanto-sim leaves it there; not as ending it then leaves it.
        watcher_->finished(end_state_ ? *end_state_ : program.state_line());
    }
    return failed_ ? status_ : 0;
}

// One command from reading to flushed output. It is re-entered while `start` runs, so members it
// relies on may have changed by the time execute() returns.
bool SimHost::step() {
    if (failed_ || stopped_) {
        return false;
    }
    const std::optional<Command> command = reader_.next();
    // Counted before the command runs, so that `format` finds 1 when it is the first.
    ++commands_read_;
    if (!command) {
        if (!reader_.problem().empty()) {
            fail(reader_.line(), reader_.problem(), bad_script);
        } else {
            note_end();
        }
        return false;
    }
    // Only the output writes anything while an output command runs, so what
    // errno holds after a failed write tells why.
    errno = 0;
    // differed_ is set just before an expect returns its difference, so the status here is 1 for
    // that and 2 for other errors.
    if (const Error error = execute(*command)) {
        // An expect that found a difference ran a good script.
        fail(command->line, *error, differed_ ? state_differs : bad_script);
    }
    // A driver waits for each answer: output that cannot go out is the end.
    if (!out_.flush()) {
        // Kept at once, since building the message could change errno.
        const int why = errno;
        fail(command->line,
             std::string("cannot write the output") + (why != 0 ? ": " : "") +
                 (why != 0 ? std::strerror(why) : ""),
             unwritable_output);
    }
    // After `start` these flags may have been set by a nested step, which ends the outer one too.
    return !failed_ && !stopped_;
}

// The first state taken stays. When the script runs out inside the program, the loop is abandoned
// and run() steps once more after the program has ended; that second call must not replace the
// state.
void SimHost::note_end() {
    if (watcher_ && program_ && !end_state_) {
        end_state_ = program_->state_line();
    }
}

// The message passes through printable(), so bytes from the script, a line end among them, cannot
// break the one-line form. A later failure changes neither the text nor the status.
void SimHost::fail(int line, std::string_view what, int status) {
    if (!failed_) {
        err_ << platform::program_name() << ": line " << line << ": " << printable(what) << '\n';
        err_.flush();
        failed_ = true;
        status_ = status;
    }
}

// The platform's names come first: a program's command of the same name would not be reached. The
// program's own commands get no phase check here, so they can arrive before `start` or after the
// end.
Error SimHost::execute(const Command& command) {
    const CommandEntry* entry = find_command(command.name());
    if (!entry) {
        if (program_ && program_->knows(command.name())) {
            return program_->execute(command, out_);
        }
        return "unknown command '" + echo(command.name()) + "'";
    }
    // Checked before any argument is read, so a command at the wrong time is reported as that,
    // whatever its arguments are.
    if (Error error = check_phase(command, *entry)) {
        return error;
    }
    Arguments args(command);
    return (this->*entry->run)(args);
}

Error SimHost::check_phase(const Command& command, const CommandEntry& entry) const {
    if (entry.phase == Phase::before_start && started_) {
        return command.name() + ": only before start";
    }
    if (entry.phase == Phase::running && !started_) {
        return command.name() + ": the program is not running (no start yet)";
    }
    // Not started was ruled out above, so here the exit code is set.
    if (entry.phase == Phase::running && !running()) {
        return command.name() + ": the program has ended";
    }
    return std::nullopt;
}

// The loop asks before every delivery. While an advance runs at this depth,
// a step has messages left that are ready now, or the script asked for a
// message now, the answer is yes; otherwise the script is read on, one
// command per question.
bool SimHost::may_deliver(loop::MessageLoop& loop) {
    // The depth is the number of open questions, 0 with none, so a question opened during an
    // advance starts with a Run of its own.
    Run& run = run_at(loop.questions().size());
    // `step 3` with two messages ready delivers two; at the third question nothing is ready, the
    // rest of the count is dropped and the script goes on.
    if (run.messages) {
        if (*run.messages > 0 && loop.ready()) {
            --*run.messages;
            return true;
        }
        run.messages.reset();
    }
    // Stays yes until wait() finds nothing more due by the end of the advance and clears it.
    if (run.until) {
        return true;
    }
    // Grants are one count for all depths, unlike the runs.
    if (granted_ > 0) {
        --granted_;
        return true;
    }
    // A command that posts a message has raised granted_ by now, so the answer below is still no
    // and the next question gets the yes.
    if (!step()) {
        // The script has run out or gone wrong: nothing more will come.
        loop.abandon();
    }
    return false;
}

// Nothing can be delivered now. During an advance the clock moves to the
// next deadline within it; past that, to its end, and the advance is over.
void SimHost::wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) {
    std::optional<std::uint64_t>& end = run_at(loop.questions().size()).until;
    if (!end) {
        return;
    }
    const std::uint64_t now = clock.now_ms();
    // With the clock at 1000, `advance 50` ends at 1050. A deadline at 1020 moves the clock there
    // and the advance goes on; one at 1050 still counts as within it; with the next at 1060 the
    // clock stops at 1050 and the advance is over.
    const bool deadline_first = deadline_ms && *deadline_ms <= *end;
    // Time spent inside a question may have passed the outer advance's end already; the maximum
    // keeps the clock from going back.
    if (!pass_time(std::max(now, deadline_first ? *deadline_ms : *end))) {
        loop.abandon();
    }
    if (!deadline_first) {
        end.reset();
    }
}

// The watcher waits first and the clock moves after it, so a state taken on a stop is the one
// before this time passed. Once stopped, the watcher is not asked again.
bool SimHost::pass_time(std::uint64_t ms) {
    if (watcher_ && !stopped_ && !watcher_->wait_until(ms)) {
        stopped_ = true;
        note_end();
    }
    clock.set(ms);
    return !stopped_;
}

// Someone watching is told of every paint, and draws what it shows.
void SimHost::show(bool painted) {
    if (watcher_) {
        watcher_->show(*this, message_loop().questions(), painted);
    }
}

// Calling picture() first brings screen_ up to date with a recording still to be drawn.
gdi::Bitmap* SimHost::draw() {
    return picture() != nullptr ? &screen_ : nullptr;
}

// Missing depths are added as empty runs. The reference holds only until runs_ is next resized or
// cleared.
SimHost::Run& SimHost::run_at(std::size_t depth) {
    if (runs_.size() <= depth) {
        runs_.resize(depth + 1);
    }
    return runs_[depth];
}

void SimHost::trace(std::string_view line) {
    trace_.add(line);
}

platform::RunState SimHost::run_state() const {
    platform::RunState state = LoopHost::run_state();
    state.started = started_;
    state.running = running();
    state.exit_code = exit_code_;
    return state;
}

bool SimHost::register_window_class(const platform::WindowClass&) {
    return true;
}

platform::Rect SimHost::desktop_rect() {
    return {0, 0, desktop_width_, desktop_height_};
}

// Asked before the base call, so that destroying a window that is not there leaves no line in the
// trace.
void SimHost::destroy_window() {
    if (window_exists()) {
        trace("destroy");
    }
    LoopHost::destroy_window();
}

// As with the timers below, the request is traced before the base acts on it, so its line precedes
// whatever follows from it.
void SimHost::post_quit_message(int code) {
    trace("quit " + std::to_string(code));
    LoopHost::post_quit_message(code);
}

void SimHost::set_timer(std::uint32_t id, std::uint32_t period_ms) {
    trace("settimer " + std::to_string(id) + " " + std::to_string(period_ms));
    LoopHost::set_timer(id, period_ms);
}

void SimHost::kill_timer(std::uint32_t id) {
    trace("killtimer " + std::to_string(id));
    LoopHost::kill_timer(id);
}

// The window's picture is made with the first paint and kept.
platform::PaintTarget SimHost::begin_paint() {
    // Tells the painter whether the window already holds an earlier picture; false for the bitmap
    // made just below.
    const bool held = !screen_.empty();
    if (!held) {
        screen_ = gdi::Bitmap::color(frame_width(), frame_height());
    }
    paint_context_ = gdi::Context{};
    paint_context_.select(&screen_);
    // The other recording is left alone: it may be the last frame, not yet drawn.
    recordings_[next_].reset();
    return {paint_context_, held, &recordings_[next_]};
}

// A recorded frame that covers the whole window hides the one before it,
// which then need never be drawn; a smaller one lies over it.
void SimHost::end_paint() {
    const gdi::Recording& made = recordings_[next_];
    // Unstarted, the paint drew into the window itself.
    if (made.started()) {
        // The older frame is drawn while next_ still points to the new one, since draw_recorded()
        // takes the other slot.
        if (made.width() < screen_.width() || made.height() < screen_.height()) {
            draw_recorded();
        }
        // With next_ at 0 the new frame is in slot 0; the flip to 1 makes slot 0 the one to be
        // drawn and gives slot 1 to the next paint.
        next_ ^= 1;
        recorded_ = true;
    }
    show(true);
}

// As the frame pass would have drawn it: into a black frame of the recorded
// size, copied to the window's top-left corner.
void SimHost::draw_recorded() {
    if (!recorded_) {
        return;
    }
    recorded_ = false;
    const gdi::Recording& r = recordings_[next_ ^ 1];
    // A frame of the window's size needs no copy: it is played straight into the window.
    if (r.width() == screen_.width() && r.height() == screen_.height()) {
        screen_.clear();
        gdi::play(r, screen_);
        return;
    }
    // The spare bitmap is kept between calls and made anew when the size changes. The copy below
    // covers the recorded size, so the rest of the window keeps its picture.
    if (frame_.width() != r.width() || frame_.height() != r.height()) {
        frame_ = gdi::Bitmap::color(r.width(), r.height());
    } else {
        frame_.clear();
    }
    gdi::play(r, frame_);
    gdi::Context from;
    gdi::Context to;
    from.select(&frame_);
    to.select(&screen_);
    gdi::bit_blt(to, 0, 0, r.width(), r.height(), from, 0, 0, gdi::Rop::srccopy);
}

const gdi::Bitmap* SimHost::picture() {
    draw_recorded();
    return screen_.empty() ? nullptr : &screen_;
}

void SimHost::play_sound(std::string_view file) {
    trace("sound " + std::string(file));
    if (watcher_) {
        watcher_->play_sound(file);
    }
}

// Traced before the delivery, so the requests the program makes in answer follow the message that
// caused them. Kinds not listed leave no line here.
void SimHost::deliver(const Message& message) {
    switch (message.kind) {
        case loop::MessageKind::timer:
            trace("timer " + std::to_string(message.param));
            break;
        case loop::MessageKind::paint:
            trace("paint");
            break;
        case loop::MessageKind::key_down:
            trace("key " + hex_key(message.param));
            break;
        default:
            break;
    }
    LoopHost::deliver(message);
}

void SimHost::question_opened(loop::Question& question) {
    trace("question " + question.text());
    show(false);
}

// The minimum makes this shrink and not grow: with no question left open, at most the entry for
// depth 0 stays.
void SimHost::question_closed(loop::Question&) {
    // An advance or step begun inside the question that just closed cannot go on.
    runs_.resize(std::min(runs_.size(), message_loop().questions().size() + 1));
    show(false);
}

Error SimHost::format(Arguments& args) {
    if (commands_read_ != 1) {
        return std::string("format: only as the first command of a script");
    }
    return read_format(args, format_);
}

Error SimHost::desktop(Arguments& args) {
    const auto width = args.number("W", min_desktop_side, max_desktop_side);
    const auto height = args.number("H", min_desktop_side, max_desktop_side);
    if (!args.finish()) {
        return args.error();
    }
    // Sides within their own limits can still make 16384 x 16384 = 268435456 pixels, so a watcher
    // bounds the area as well.
    if (watcher_ && std::uint64_t(width) * std::uint64_t(height) > watcher_->max_desktop_pixels()) {
        return "desktop " + std::to_string(width) + " x " + std::to_string(height) +
               ": more than this replay can hold (at most " +
               std::to_string(watcher_->max_desktop_pixels()) + " pixels)";
    }
    // Allowed only before `start`: the window's bitmap takes this size at the first paint and
    // keeps it.
    desktop_width_ = int(width);
    desktop_height_ = int(height);
    return std::nullopt;
}

Error SimHost::seed(Arguments& args) {
    const auto value = args.number("N", int64_min, int64_max);
    if (!args.finish()) {
        return args.error();
    }
    // This is what clock_seconds() gives; virtual time passing does not change it.
    seed_ = value;
    return std::nullopt;
}

// A language other than the program's own is read from its catalogue, so
// that the questions, the window's title and what the frames show are in
// its words; nothing else of the run depends on it.
Error SimHost::language(Arguments& args) {
    const std::string code = args.word("CODE");
    if (!args.finish()) {
        return args.error();
    }
    // Past this check the code is put into messages as it is, without echo().
    if (!intl::is_language_code(code)) {
        return "language: '" + echo(code) + "' is no language code";
    }
    if (!catalogues_) {
        return "language " + code + ": this program has no catalogues";
    }
    intl::ReadCatalogue read = catalogues_->load(code);
    if (!read.catalogue) {
        return "language " + code + ": " + read.reason;
    }
    set_words(std::move(*read.catalogue));
    return std::nullopt;
}

// The sides are passed on as given, with no check that left is below right.
Error SimHost::window(Arguments& args) {
    platform::Rect rect;
    rect.left = std::int32_t(args.number("L", int32_min, int32_max));
    rect.top = std::int32_t(args.number("T", int32_min, int32_max));
    rect.right = std::int32_t(args.number("R", int32_min, int32_max));
    rect.bottom = std::int32_t(args.number("B", int32_min, int32_max));
    if (!args.finish()) {
        return args.error();
    }
    report_window_rect(rect);
    return std::nullopt;
}

Error SimHost::start(Arguments& args) {
    if (started_) {
        return std::string("start: the program has already started");
    }
    if (!args.finish()) {
        return args.error();
    }
    // Set before the program runs, because the commands read inside its loop are checked against
    // it.
    started_ = true;
    // Returns when the program's loop has ended; much of the script may have been read by then.
    const int code = program_ ? program_->run() : 0;
    exit_code_ = code;
    // What a recording names may go with the program.
    draw_recorded();
    // Grants and runs the ended loop did not use up mean nothing any more.
    granted_ = 0;
    runs_.clear();
    return std::nullopt;
}

Error SimHost::advance(Arguments& args) {
    const auto ms = args.number("MS", 0, int32_max);
    if (!args.finish()) {
        return args.error();
    }
    // Only the end is noted here; may_deliver() and wait() do the work after this command returns.
    // With `advance 0` the end is now, so what is already due still goes out.
    run_at(message_loop().questions().size()).until = now_ms() + std::uint64_t(ms);
    return std::nullopt;
}

Error SimHost::wait_command(Arguments& args) {
    const auto ms = args.number("MS", 0, int32_max);
    if (!args.finish()) {
        return args.error();
    }
    // Time jumps with nothing delivered on the way. The result can be ignored: a stop sets
    // stopped_, which step() checks.
    pass_time(now_ms() + std::uint64_t(ms));
    return std::nullopt;
}

Error SimHost::step_command(Arguments& args) {
    const auto count = args.more() ? args.number("N", 0, int32_max) : 1;
    if (!args.finish()) {
        return args.error();
    }
    // A count of 0 delivers nothing and is dropped at the loop's next question.
    run_at(message_loop().questions().size()).messages = std::uint64_t(count);
    return std::nullopt;
}

Error SimHost::expect(Arguments& args) {
    // The text as written, not the split words, since JSON may hold blanks.
    const std::string& want = args.command().rest;
    if (want.empty()) {
        return std::string("expect: missing JSON");
    }
    const std::string got = program_ ? program_->state_line() : std::string();
    if (watcher_) {
        watcher_->checked(got);
    }
    const JsonComparison comparison = compare_json(got, want, Keys::wanted);
    // Text that cannot be compared returns before differed_ is set, so it counts as a bad script
    // and not as a different state.
    if (!comparison.error.empty()) {
        return "expect: JSON " + comparison.error;
    }
    if (!comparison.difference) {
        return std::nullopt;
    }
    differed_ = true;
    const JsonDifference& d = *comparison.difference;
    return "state differs at " + d.path + ": got " + d.got + ", want " + d.want;
}

Error SimHost::paint(Arguments& args) {
    if (!args.finish()) {
        return args.error();
    }
    // Like the other commands that post a message, this one pairs it with one grant; without it
    // the message would wait for a later `step` or `advance`.
    system_paint();
    grant();
    return std::nullopt;
}

Error SimHost::timer(Arguments& args) {
    const auto id = args.number("ID", 0, uint32_max);
    if (!args.finish()) {
        return args.error();
    }
    // The id is not checked against the timers set, so a script can send one the program never
    // asked for.
    message_loop().post({loop::MessageKind::timer, std::uint32_t(id), false});
    grant();
    return std::nullopt;
}

Error SimHost::close(Arguments& args) {
    if (!args.finish()) {
        return args.error();
    }
    post_close();
    grant();
    return std::nullopt;
}

Error SimHost::down(Arguments& args) {
    const std::uint32_t vk = args.key();
    if (!args.finish()) {
        return args.error();
    }
    press_key(vk);
    grant();
    return std::nullopt;
}

Error SimHost::repeat(Arguments& args) {
    const std::uint32_t vk = args.key();
    const auto count = args.more() ? args.number("N", 0, 1000000) : 1;
    if (!args.finish()) {
        return args.error();
    }
    // One grant for each repeat: `repeat ID 3`, with a key for ID, raises granted_ by 3.
    for (std::int64_t i = 0; i < count; ++i) {
        repeat_key(vk);
        grant();
    }
    return std::nullopt;
}

Error SimHost::up(Arguments& args) {
    const std::uint32_t vk = args.key();
    if (!args.finish()) {
        return args.error();
    }
    // No grant, unlike `down`: the script reads on without a delivery.
    release_key(vk);
    return std::nullopt;
}

Error SimHost::tap(Arguments& args) {
    const std::uint32_t vk = args.key();
    if (!args.finish()) {
        return args.error();
    }
    tap_key(vk);
    grant();
    return std::nullopt;
}

Error SimHost::syskey(Arguments& args) {
    const std::uint32_t vk = args.key();
    if (!args.finish()) {
        return args.error();
    }
    // F10 is a system key on its own; every other one comes with ALT.
    post_system_key(vk, vk != platform::vk::f10);
    grant();
    return std::nullopt;
}

Error SimHost::answer(Arguments& args) {
    const std::string which = args.word("yes, no or fail");
    if (!args.finish()) {
        return args.error();
    }
    const auto& open = message_loop().questions();
    if (which != "yes" && which != "no" && which != "fail") {
        return "answer: '" + echo(which) + "' is none of yes, no and fail";
    }
    if (open.empty()) {
        return std::string("answer: no question is open");
    }
    // Questions nest, and the last one opened is the one answered.
    loop::Question& innermost = *open.back();
    if (which == "fail") {
        innermost.fail();
    } else {
        answer_question(innermost,
                        which == "yes" ? loop::Question::Button::yes : loop::Question::Button::no);
    }
    return std::nullopt;
}

Error SimHost::events(Arguments& args) {
    if (!args.finish()) {
        return args.error();
    }
    trace_.print(out_);
    // The closing line tells a driver at the other end of a pipe that the list is complete; step()
    // flushes it.
    out_ << "end\n";
    return std::nullopt;
}

Error SimHost::frame(Arguments& args) {
    const std::string file = args.word("FILE");
    if (!args.finish()) {
        return args.error();
    }
    // The arguments were checked above, so a malformed line fails even when files are skipped.
    if (skip_frames_) {
        if (!told_skipped_) {
            told_skipped_ = true;
            err_ << platform::program_name() << ": line " << args.command().line
                 << ": frame lines are skipped: a replay writes no file\n";
        }
        return std::nullopt;
    }
    // Before the first paint the picture is null, which is why the size is passed separately.
    if (const Error reason = write_png(file, frame_width(), frame_height(), picture())) {
        return "frame: cannot write " + echo(file) + ": " + *reason;
    }
    return std::nullopt;
}

Error SimHost::pixel(Arguments& args) {
    // With the default desktop x runs from 0 to 799 and y from 0 to 599.
    const auto x = args.number("X", 0, frame_width() - 1);
    const auto y = args.number("Y", 0, frame_height() - 1);
    if (!args.finish()) {
        return args.error();
    }
    const gdi::Bitmap* shown = picture();
    // Before the first paint the answer is black, "#000000". The mask below keeps six digits: 0xFF
    // prints as "#0000FF".
    const gdi::Pixel p = shown == nullptr ? 0 : shown->pixel(int(x), int(y));
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", unsigned(p & 0xFFFFFFu));
    out_ << text << '\n';
    return std::nullopt;
}

}  // namespace sim
