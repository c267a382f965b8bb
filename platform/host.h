#pragma once
// The seam between the program and the operating system: every request the
// program makes of its platform goes through a Host. The real window and the
// scripted platform both implement it; nothing else of theirs is visible.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/loop/message.h"
#include "platform/loop/question.h"

namespace platform {

using loop::Answer;
using loop::Message;
using loop::MessageKind;

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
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
};

// Returns the message's result: 0 when handled.
using WindowProcedure = std::function<long(const Message&)>;

class Host {
  public:
    virtual ~Host() = default;

    // Start-up, once, before anything else: false when the platform cannot
    // run a window at all (no display).
    virtual bool register_window_class(const WindowClass& window_class) = 0;
    // Start-up: the desktop's rectangle, which fixes the play field.
    virtual Rect desktop_rect() = 0;
    // Start-up: makes the one window; `procedure` gets the create message
    // before this returns, and every later message of the window.
    virtual void create_window(const WindowSpec& window, WindowProcedure procedure) = 0;
    // Start-up, after creation: the window appears and asks for a paint.
    virtual void show_window() = 0;

    // The main loop: the next message; false once the quit message came.
    virtual bool get_message(Message& out) = 0;
    // The main loop: hands a message to the window procedure.
    virtual void dispatch_message(const Message& message) = 0;
    // The window procedure, for messages it leaves to the platform: a close
    // request destroys the window; system keys get their usual meaning.
    virtual long default_window_procedure(const Message& message) = 0;
    // Key handling and default handling: the destroy message reaches the
    // window procedure before this returns.
    virtual void destroy_window() = 0;
    // The destroy handler: the main loop ends with `code`.
    virtual void post_quit_message(int code) = 0;
    // After the main loop: the code given with the quit message.
    virtual int quit_code() const = 0;

    // Handlers: a periodic timer message with `id`; a running one restarts.
    virtual void set_timer(std::uint32_t id, std::uint32_t period_ms) = 0;
    // Handlers: stops a timer; a stopped one stays stopped.
    virtual void kill_timer(std::uint32_t id) = 0;
    // The tick: asks for one paint; requests before it comes merge.
    virtual void invalidate_window() = 0;
    // The paint handler, first: the window's drawing context for one paint,
    // whose bitmap is the client area.
    virtual gdi::Context& begin_paint() = 0;
    // The paint handler, last: what was drawn reaches the screen.
    virtual void end_paint() = 0;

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
    // Window creation: the clock, in seconds, that seeds the random numbers.
    virtual std::int64_t time_seconds() = 0;
};

}  // namespace platform
