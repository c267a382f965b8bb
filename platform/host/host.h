#pragma once
// The seam between the program and the operating system, cut by who asks:
//
//   Requests        what the window's handlers and the phases they run ask
//                   while the program runs: timers, a repaint, the keys, the
//                   window's place, a question, a sound, closing the window;
//   WindowRequests  what only the window procedure's own plumbing adds: the
//                   paint's context, the default handling, the quit message,
//                   the clock that seeds the random numbers;
//   Startup         what only the entry function asks: the window class, the
//                   desktop, the window itself and the message loop.
//
// The program hands the platform its texts as it wrote them (the window's
// title, a question and its caption); the platform shows them in the
// player's language. What the program draws itself it looks up through the
// Translator.
//
// A host implements all three (Host); each caller sees only its own part, so
// a test stands in for exactly what the code under test asks.
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"
#include "platform/host/message.h"

namespace platform {

enum class Answer : std::uint8_t { yes, no, failed };

class Requests {
  public:
    virtual ~Requests() = default;

    // Handlers: a periodic timer message with `id`; a running one restarts.
    virtual void set_timer(std::uint32_t id, std::uint32_t period_ms) = 0;
    // Handlers: stops a timer; a stopped one stays stopped.
    virtual void kill_timer(std::uint32_t id) = 0;
    // The tick: asks for one paint; requests before it comes merge.
    virtual void invalidate_window() = 0;
    // The tick: the key is down, or was pressed since the previous call.
    virtual bool async_key_state(std::uint32_t vk) = 0;
    // The tick: the window's outer rectangle on the desktop.
    virtual Rect window_rect() = 0;
    // Key and timer handlers: a modal Yes/No question with a warning icon.
    // Timers and paints go on reaching the window while it waits.
    virtual Answer message_box(std::string_view text, std::string_view caption) = 0;
    // Game events: plays the named wave file without waiting, cutting off
    // the sound that plays.
    virtual void play_sound(std::string_view file) = 0;
    // Key handling and answered questions: the destroy message reaches the
    // window procedure before this returns.
    virtual void destroy_window() = 0;
};

// What one paint draws into.
struct PaintTarget {
    gdi::Context& context;  // the window's: its bitmap is the client area
    // True when that bitmap still holds all that earlier paints put into it,
    // so that a paint may copy only what changed since the last one; false
    // for the first paint and whenever the client area's pixels are new.
    bool holds_last_frame = false;
    // A host whose pictures are seldom looked at may take the paint's drawing
    // as a recording instead: the whole frame, from black, which it draws
    // into the client area (at its top-left corner) only when asked for.
    gdi::Recording* recording = nullptr;
};

// The player's words for the program's own texts.
class Translator {
  public:
    virtual ~Translator() = default;
    // The frame pass: `original`, one of the program's texts as it wrote it,
    // in the player's language; `original` itself where there is no other.
    // What it gives lives as long as the host (or `original`).
    virtual std::string_view translate(std::string_view original) const = 0;
};

class WindowRequests : public Requests, public Translator {
  public:
    // The paint handler, first: where this paint draws.
    virtual PaintTarget begin_paint() = 0;
    // The paint handler, last: what was drawn reaches the screen.
    virtual void end_paint() = 0;
    // The window procedure, for messages it leaves to the platform: a close
    // request destroys the window; system keys get their usual meaning.
    virtual long default_window_procedure(const Message& message) = 0;
    // The destroy handler: the main loop ends with `code`.
    virtual void post_quit_message(int code) = 0;
    // The creation handler: the clock, in seconds, that seeds the random
    // numbers.
    virtual std::int64_t time_seconds() = 0;
};

enum class Icon {
    standard,  // the platform's generic application icon
    program,   // the program's own, as it handed it to its host
};

// The window class: only what the window looks like to the user.
struct WindowClass {
    std::string_view name;
    bool double_clicks = false;
    Icon icon = Icon::standard;
    bool arrow_cursor = true;  // the standard arrow
    bool erase_background = false;
};

struct WindowSpec {
    std::string_view class_name;
    std::string_view title;
    int width = 0;  // outer size, frame included
    int height = 0;
    // How far right of and below what shows of the program's picture the
    // outer rectangle that window_rect() reports may reach. The picture is
    // drawn from the client area's top-left corner and is at most `width`
    // by `height`; a frame wider or taller than this, or a client area
    // larger than the picture, counts only this far, so that what the
    // program keeps that far inside the rectangle stays in sight.
    int reach_right = std::numeric_limits<int>::max();
    int reach_down = std::numeric_limits<int>::max();
};

class Startup {
  public:
    virtual ~Startup() = default;

    // Once, before anything else: false when the platform cannot run a
    // window at all (no display).
    virtual bool register_window_class(const WindowClass& window_class) = 0;
    // The desktop's rectangle, which fixes the play field.
    virtual Rect desktop_rect() = 0;
    // Makes the one window; `procedure` gets the create message before this
    // returns, and every later message of the window.
    virtual void create_window(const WindowSpec& window, WindowProcedure procedure) = 0;
    // After creation: the window appears and asks for a paint.
    virtual void show_window() = 0;
    // The main loop: the next message; false once the quit message came.
    virtual bool get_message(Message& out) = 0;
    // The main loop: hands a message to the window procedure.
    virtual void dispatch_message(const Message& message) = 0;
    // After the main loop: the code given with the quit message.
    virtual int quit_code() const = 0;
};

class Host : public WindowRequests, public Startup {};

}  // namespace platform
