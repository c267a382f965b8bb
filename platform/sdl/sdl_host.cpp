#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "platform/base/program_name.h"
#include "platform/base/vk.h"
#include "platform/loop/ui_text.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/video.h"

namespace sdl {

namespace {

using loop::Message;
using loop::MessageKind;

}  // namespace

std::unique_ptr<platform::Host> create_host(files::BuiltinFiles builtin,
                                            std::span<const unsigned char> icon,
                                            loop::Recorder* recorder, intl::Catalogue words,
                                            std::function<bool()> title_shown) {
    auto host = std::make_unique<SdlHost>(builtin, icon, std::move(title_shown));
    host->set_words(std::move(words));
    if (recorder != nullptr) {
        host->record(*recorder);
    }
    return host;
}

SdlHost::SdlHost(files::BuiltinFiles builtin, std::span<const unsigned char> icon,
                 std::function<bool()> title_shown)
    : loop::LoopHost(clock, *this), builtin_(builtin), icon_(icon) {
    set_title_shown(std::move(title_shown));
}

SdlHost::~SdlHost() = default;

bool SdlHost::register_window_class(const platform::WindowClass& window_class) {
    // Without the program's icon the window manager's generic one stands
    // in, as for a window class that asks for the standard one. The window
    // exists from start-up on, hidden, so that a display that cannot show
    // one is found out before the program begins.
    if (!start_video() || !window_.open(window_class.icon == platform::Icon::program
                                            ? icon_
                                            : std::span<const unsigned char>())) {
        return false;
    }
    if (window_class.arrow_cursor) {
        cursor_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
        if (cursor_) {
            SDL_SetCursor(cursor_.get());
        }
    }
    // Keys are keys here; nothing is typed.
    SDL_StopTextInput();
    audio_ = AudioDevice::open(std::cerr);
    if (audio_) {
        sounds_.emplace(builtin_, audio_->format(), std::cerr);
    }
    pads_.start(std::cerr);
    return true;
}

void SdlHost::create_window(const platform::WindowSpec& window,
                            platform::WindowProcedure procedure) {
    window_.set_title(translate(window.title));
    window_.size_outer(window.width, window.height, window.reach_right, window.reach_down);
    window_.place();
    measure_window();
    // The program's time begins with its window, as on the scripted platform.
    clock.start();
    loop::LoopHost::create_window(window, std::move(procedure));
}

void SdlHost::show_window() {
    window_.show();
    measure_window();
    invalidate_window();
}

void SdlHost::destroy_window() {
    const bool existed = window_exists();
    loop::LoopHost::destroy_window();
    if (existed && window_.get() != nullptr) {
        SDL_HideWindow(window_.get());
    }
}

long SdlHost::default_window_procedure(const Message& message) {
    if (message.kind == MessageKind::sys_key_down && message.alt &&
        message.param == platform::vk::enter) {
        if (fullscreen_presses_ > 0) {
            --fullscreen_presses_;
            toggle_fullscreen();
        }
        return 0;
    }
    return loop::LoopHost::default_window_procedure(message);
}

void SdlHost::toggle_fullscreen() {
    // The play field keeps its size: only the window changes. What it showed
    // comes back from the kept picture; a new size paints, as any resize.
    window_.toggle_fullscreen();
    if (screen_) {
        screen_->lose();
    }
    show({});
}

// The paint draws into the kept picture, made anew (black) when the client
// area's size has changed.
platform::PaintTarget SdlHost::begin_paint() {
    int w = 0;
    int h = 0;
    bool held = !picture_.empty();
    if (screen_ && screen_->size(w, h) && (w != picture_.width() || h != picture_.height())) {
        picture_ = gdi::Bitmap::color(w, h);
        picture_.track_damage(picture_boxes);
        held = false;
    }
    paint_ = gdi::Context{};
    paint_.select(&picture_);
    return {paint_, held};
}

void SdlHost::end_paint() {
    paint_.select(static_cast<gdi::Bitmap*>(nullptr));
    show(picture_.damage().boxes());
    picture_.damage().clear();
}

// Composes the picture where it changed (everywhere when the screen lost
// it), the open dialogs over it, and presents both.
void SdlHost::show(std::span<const platform::Rect> changed) {
    bool whole = false;
    gdi::Bitmap* canvas = screen_ ? screen_->begin(whole) : nullptr;
    if (canvas == nullptr) {
        return;
    }
    presented_.clear();
    if (whole) {
        presented_.add({0, 0, canvas->width(), canvas->height()});
    }
    for (const platform::Rect& box : changed) {
        presented_.add(box);
    }
    // Where "paused" went and goes is the picture's again, then the notice's.
    const platform::Rect paused = paused_.box(canvas->width(), canvas->height());
    for (const platform::Rect& box : {paused_shown_, paused}) {
        if (!box.empty()) {
            presented_.add(box);
        }
    }
    paused_shown_ = paused;
    presented_.coalesce(present_near, present_limit);
    gdi::Context to;
    gdi::Context from;
    to.select(canvas);
    from.select(&picture_);
    for (const platform::Rect& box : presented_) {
        gdi::bit_blt(to, box.left, box.top, box.width(), box.height(), from, box.left, box.top,
                     gdi::Rop::srccopy);
    }
    dialogs_.draw(to, canvas->width(), canvas->height(), presented_);
    to.select(static_cast<gdi::Bitmap*>(nullptr));
    paused_.draw(*canvas, dialog::Notice::opaque);
    screen_->present(presented_.boxes());
}

// Drawn over the picture, never into it: the frame stays the program's.
void SdlHost::pause_changed() {
    paused_.set(paused() ? translate(loop::ui_text::paused) : "");
    show({});
}

// Keys reach a question inside its modal loop; a focus that moved shows at
// once, as a box on the desktop redraws its buttons.
void SdlHost::show_focus_changes() {
    if (dialogs_.focus_moved()) {
        show({});
    }
}

// A dialog comes and goes over the kept picture, as a box on the desktop
// does over a window: neither makes the program paint.
void SdlHost::question_opened(loop::Question& question) {
    dialogs_.open(question);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    dialogs_.lay_out(w, h);
    show({});
}

void SdlHost::question_closed(loop::Question& question) {
    const platform::Rect under = dialogs_.close(question);
    show(std::span(&under, 1));
}

// The window's outer rectangle, as the program reads it until the window
// system says that it changed: it changes only where the loop reads the
// input.
void SdlHost::measure_window() {
    report_window_rect(window_.outer_rect());
}

void SdlHost::play_sound(std::string_view file) {
    if (audio_ && sounds_) {
        audio_->play(sounds_->sound(file));
    }
}

std::int64_t SdlHost::clock_seconds() {
    return std::int64_t(std::time(nullptr));
}

bool SdlHost::may_deliver(loop::MessageLoop&) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        handle(event);
    }
    pads_.keys().repeat(real_clock.now_ms());
    show_focus_changes();
    return true;
}

// Until the loop's next timer or a pad's next repeat; -1 while neither is
// coming: until something happens.
int SdlHost::wait_timeout(std::optional<std::uint64_t> deadline_ms) const {
    auto until = [](std::uint64_t deadline, std::uint64_t now) {
        return deadline > now ? int(std::min<std::uint64_t>(deadline - now, INT_MAX)) : 0;
    };
    int timeout = deadline_ms ? until(*deadline_ms, clock.real_ms()) : -1;
    if (const auto repeat = pads_.keys().next_repeat()) {
        const int to_repeat = until(*repeat, real_clock.now_ms());
        timeout = timeout < 0 ? to_repeat : std::min(timeout, to_repeat);
    }
    return timeout;
}

void SdlHost::wait(loop::MessageLoop&, std::optional<std::uint64_t> deadline_ms) {
    SDL_Event event;
    const bool got = pads_.wait_event(event, wait_timeout(deadline_ms)) == 1;
    // What woke the loop happened at its new time.
    clock.wake(deadline_ms);
    if (got) {
        handle(event);
    }
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:  // a signal to end: as if the window were closed
            post_close();
            break;
        case SDL_WINDOWEVENT:
            window_event(event.window);
            break;
        case SDL_SYSWMEVENT:
            if (window_.may_change_geometry(event)) {
                measure_window();
            }
            break;
        case SDL_KEYDOWN:
            key_down(event.key);
            break;
        case SDL_KEYUP:
            key_up(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouse_button(event.button);
            break;
        default:
            pads_.handle(event, real_clock.now_ms());
            break;
    }
}

void SdlHost::window_event(const SDL_WindowEvent& event) {
    measure_window();
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // The system's own paint, as the script's `paint` is; the kept
            // picture goes up whole with it.
            if (screen_) {
                screen_->lose();
            }
            system_paint();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases elsewhere never reach us.
            forget_keys();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            post_close();
            break;
        default:
            break;
    }
}

void SdlHost::key_down(const SDL_KeyboardEvent& event) {
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    std::uint32_t code = down_keys_[scancode];
    if (!event.repeat || code == 0) {
        code = virtual_key(scancode, (event.keysym.mod & KMOD_NUM) != 0);
        down_keys_[scancode] = code;
    }
    if (code == 0) {
        return;
    }
    // ALT combinations and F10 are the system's keys, unless CTRL is held
    // too (AltGr on many layouts). They are no game's: the program does not
    // read them held either.
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
    const bool system = (alt || code == platform::vk::menu || code == platform::vk::f10) && !ctrl;
    if (system) {
        if (alt && code == platform::vk::enter && !event.repeat) {
            if (paused()) {
                // The window's own, not the program's: it changes while the
                // program holds, as a window manager's button would.
                toggle_fullscreen();
                return;
            }
            ++fullscreen_presses_;
        }
        post_system_key(code, alt);
    } else if (event.repeat && keys().held(code)) {
        repeat_key(code);
    } else {
        // Also a repeat of a key held since it was a system key's.
        press_key(code);
    }
}

void SdlHost::key_up(const SDL_KeyboardEvent& event) {
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    const std::uint32_t code = down_keys_[scancode];
    down_keys_[scancode] = 0;
    // Both CTRL keys are one virtual key, and a pad may hold it too: it is
    // up when nothing holds it any more.
    if (code != 0 && !keyboard_holds(code) && !pads_.keys().holds(code)) {
        release_key(code);
    }
}

bool SdlHost::keyboard_holds(std::uint32_t vk) const {
    return std::find(down_keys_.begin(), down_keys_.end(), vk) != down_keys_.end();
}

void SdlHost::forget_keys() {
    down_keys_.fill(0);
    pads_.keys().forget();
    release_keys();
}

void SdlHost::pad_release(std::uint32_t vk) {
    if (!keyboard_holds(vk)) {
        release_key(vk);
    }
}

PadScene SdlHost::pad_scene() {
    return loop::pad_scene(message_loop().questions(), title_shown());
}

void SdlHost::mouse_button(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) {
        return;
    }
    if (const auto clicked = dialogs_.click(event.type == SDL_MOUSEBUTTONDOWN, event.x, event.y)) {
        answer_question(*clicked->first, clicked->second);
    }
}

}  // namespace sdl
