#include "platform/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "platform/base/program_name.h"
#include "platform/base/vk.h"
#include "platform/sdl/keymap.h"
#include "platform/sdl/sdl.h"

namespace sdl {

namespace {

using loop::Message;
using loop::MessageKind;

void cannot_open_window(std::string_view what) {
    std::cerr << platform::program_name() << ": cannot open a window: " << what;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 == nullptr && wayland == nullptr) {
        std::cerr << " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    } else {
        std::cerr << " (DISPLAY=" << (x11 ? x11 : "")
                  << ", WAYLAND_DISPLAY=" << (wayland ? wayland : "") << ")";
    }
    std::cerr << std::endl;
}

bool display_named() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// SDL falls back on drivers that show nothing to anyone when it finds no
// display; only someone who asks for one by name (SDL_VIDEODRIVER) gets it.
bool shows_nothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string init_failure(std::string_view driver) {
    return std::string(driver) + ": " + SDL_GetError();
}

// One try at SDL's video: empty when it runs, otherwise each driver tried
// with SDL's own words. Where nobody named a driver, every one that shows
// something is tried by name in SDL's order, so that what each said is
// known (SDL's own fallback keeps only the last driver's error, and ends on
// one that shows nothing).
std::string try_video() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (asked != nullptr && *asked != 0) {
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? std::string() : init_failure(asked);
    }
    std::string failures;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (shows_nothing(driver)) {
            continue;
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string failure = started ? std::string() : init_failure(driver);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (started) {
            return {};
        }
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    return failures.empty() ? "SDL has no driver that shows a window" : failures;
}

// An X server resets when its last client leaves, and refuses connections
// while it does: a game started just as another program left would not
// start. A display that is named is therefore tried for a while.
bool start_video() {
    constexpr int tries = 10;
    constexpr Uint32 pause_ms = 100;
    std::string failures;
    for (int i = 1; i <= tries; ++i) {
        failures = try_video();
        if (failures.empty()) {
            return true;
        }
        if (!display_named() || i == tries) {
            break;
        }
        SDL_Delay(pause_ms);
    }
    cannot_open_window(failures);
    return false;
}

// The whole screen, panels included: the play field has the screen's size.
platform::Rect measure_desktop() {
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
            return {0, 0, 800, 600};
        }
        return {0, 0, mode.w, mode.h};
    }
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

}  // namespace

std::unique_ptr<platform::Host> create_host(files::BuiltinFiles builtin,
                                            std::span<const unsigned char> icon) {
    return std::make_unique<SdlHost>(builtin, icon);
}

SdlHost::SdlHost(files::BuiltinFiles builtin, std::span<const unsigned char> icon)
    : loop::LoopHost(clock, *this), builtin_(builtin), icon_(icon) {}

SdlHost::~SdlHost() = default;

bool SdlHost::register_window_class(const platform::WindowClass& window_class) {
    // The window surface: the cheapest way to put one whole frame on the
    // screen per paint, where a GL renderer would cost a core in software.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Closing the window is the program's own message, not SDL's quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A window on the desktop like any other: the compositor stays, and so
    // does the screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // No joystick subsystem: it would make SDL poll instead of sleeping.
    if (!start_video()) {
        return false;
    }
    desktop_ = measure_desktop();
    if (!open_window()) {
        return false;
    }
    if (window_class.icon == platform::Icon::program) {
        set_icon();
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
    return true;
}

// The window exists from start-up on, hidden, so that a display that cannot
// show one is found out before the program begins.
bool SdlHost::open_window() {
    outer_width_ = desktop_.right - desktop_.left;
    outer_height_ = desktop_.bottom - desktop_.top;
    window_.reset(SDL_CreateWindow(
        "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, outer_width_, outer_height_,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        cannot_open_window(SDL_GetError());
        return false;
    }
    screen_.emplace(window_.get(), std::cerr);
    std::string reason;
    if (!screen_->usable(reason)) {
        std::cerr << platform::program_name() << ": cannot draw into a window: " << reason
                  << std::endl;
        return false;
    }
    return true;
}

// Without it the window manager's generic icon stands in, as for a window
// class that asks for the standard one.
void SdlHost::set_icon() {
    if (icon_.empty()) {
        return;
    }
    SDL_Surface* icon = SDL_LoadBMP_RW(SDL_RWFromConstMem(icon_.data(), int(icon_.size())), 1);
    if (icon == nullptr) {
        std::cerr << platform::program_name()
                  << ": the window's icon cannot be read: " << SDL_GetError() << std::endl;
        return;
    }
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
}

void SdlHost::create_window(const platform::WindowSpec& window,
                            platform::WindowProcedure procedure) {
    SDL_SetWindowTitle(window_.get(), std::string(window.title).c_str());
    if (window.width > 0 && window.height > 0) {
        outer_width_ = window.width;
        outer_height_ = window.height;
        SDL_SetWindowSize(window_.get(), window.width, window.height);
    }
    loop::LoopHost::create_window(window, std::move(procedure));
}

void SdlHost::show_window() {
    SDL_ShowWindow(window_.get());
    invalidate_window();
}

void SdlHost::destroy_window() {
    const bool existed = window_exists();
    loop::LoopHost::destroy_window();
    if (existed && window_) {
        SDL_HideWindow(window_.get());
    }
}

long SdlHost::default_window_procedure(const Message& message) {
    if (message.kind == MessageKind::sys_key_down && message.alt &&
        message.param == platform::vk::enter) {
        toggle_fullscreen();
        return 0;
    }
    return loop::LoopHost::default_window_procedure(message);
}

void SdlHost::toggle_fullscreen() {
    // The play field keeps its size: only the window changes. What it showed
    // comes back from the kept picture; a new size paints, as any resize.
    const bool want = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_.get(), want ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = want;
    }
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
    presented_.coalesce(present_near, present_limit);
    gdi::Context to;
    gdi::Context from;
    to.select(canvas);
    from.select(&picture_);
    for (const platform::Rect& box : presented_) {
        gdi::bit_blt(to, box.left, box.top, box.width(), box.height(), from, box.left, box.top,
                     gdi::Rop::srccopy);
    }
    lay_out_dialogs(canvas->width(), canvas->height());
    for (Dialog& dialog : dialogs_) {
        draw_dialog(to, *dialog.question, dialog.layout, dialog_fonts_);
        dialog.shown_focus = dialog.question->focus();
        presented_.add(dialog.layout.frame);
    }
    screen_->present(presented_.boxes());
}

// Keys reach a question inside its modal loop; a focus that moved shows at
// once, as a box on the desktop redraws its buttons.
void SdlHost::show_focus_changes() {
    for (const Dialog& dialog : dialogs_) {
        if (dialog.question->focus() != dialog.shown_focus) {
            show({});
            return;
        }
    }
}

void SdlHost::lay_out_dialogs(int width, int height) {
    for (std::size_t depth = 0; depth < dialogs_.size(); ++depth) {
        dialogs_[depth].layout =
            layout_dialog(*dialogs_[depth].question, dialog_fonts_, width, height, int(depth));
    }
}

// A dialog comes and goes over the kept picture, as a box on the desktop
// does over a window: neither makes the program paint.
void SdlHost::question_opened(loop::Question& question) {
    dialogs_.push_back(Dialog{&question, {}, question.focus()});
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    lay_out_dialogs(w, h);
    pressed_button_.reset();
    show({});
}

void SdlHost::question_closed(loop::Question& question) {
    platform::Rect under{};
    for (const Dialog& dialog : dialogs_) {
        if (dialog.question == &question) {
            under = dialog.layout.frame;
        }
    }
    std::erase_if(dialogs_, [&](const Dialog& d) { return d.question == &question; });
    pressed_button_.reset();
    show(std::span(&under, 1));
}

platform::Rect SdlHost::window_rect() {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
        top = left = bottom = right = 0;
    }
    return {x - left, y - top, x + w + right, y + h + bottom};
}

void SdlHost::play_sound(std::string_view file) {
    if (audio_ && sounds_) {
        audio_->play(sounds_->sound(file));
    }
}

std::int64_t SdlHost::time_seconds() {
    return std::int64_t(std::time(nullptr));
}

bool SdlHost::may_deliver(loop::MessageLoop&) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        handle(event);
    }
    fit_frame();
    show_focus_changes();
    return true;
}

void SdlHost::wait(loop::MessageLoop&, std::optional<std::uint64_t> deadline_ms) {
    int timeout = -1;  // no timer runs: until something happens
    if (deadline_ms) {
        const std::uint64_t now = clock.now_ms();
        timeout =
            *deadline_ms > now ? int(std::min<std::uint64_t>(*deadline_ms - now, INT_MAX)) : 0;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout) == 1) {
        handle(event);
    }
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:  // a signal to end: as if the window were closed
            message_loop().post(Message{MessageKind::close, 0, false});
            break;
        case SDL_WINDOWEVENT:
            window_event(event.window);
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
            break;
    }
}

void SdlHost::window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
            // The system's own paint, as the script's `paint` is; the kept
            // picture goes up whole with it.
            if (screen_) {
                screen_->lose();
            }
            invalidate_window();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key releases elsewhere never reach us.
            forget_keys();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            message_loop().post(Message{MessageKind::close, 0, false});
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
        if (code != 0) {
            keys().press(code);
        }
    }
    if (code == 0) {
        return;
    }
    // ALT combinations and F10 are the system's keys, unless CTRL is held
    // too (AltGr on many layouts).
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
    const bool system = (alt || code == platform::vk::menu || code == platform::vk::f10) && !ctrl;
    message_loop().post(
        Message{system ? MessageKind::sys_key_down : MessageKind::key_down, code, alt});
}

void SdlHost::key_up(const SDL_KeyboardEvent& event) {
    const SDL_Scancode scancode = event.keysym.scancode;
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return;
    }
    const std::uint32_t code = down_keys_[scancode];
    down_keys_[scancode] = 0;
    // Both CTRL keys are one virtual key: it is up when neither is down.
    if (code != 0 && std::find(down_keys_.begin(), down_keys_.end(), code) == down_keys_.end()) {
        keys().release(code);
    }
}

void SdlHost::forget_keys() {
    down_keys_.fill(0);
    keys().release_all();
}

void SdlHost::mouse_button(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT || dialogs_.empty()) {
        return;
    }
    // Only the innermost question takes clicks; a button is pressed when the
    // click both starts and ends on it.
    Dialog& innermost = dialogs_.back();
    const auto button = button_at(innermost.layout, event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        pressed_button_ = button;
    } else {
        if (button && button == pressed_button_) {
            innermost.question->press(*button);
        }
        pressed_button_.reset();
    }
}

// The window's outer size is the desktop's. Its decorations are known only
// once it is shown, so the client area shrinks by them then, once.
void SdlHost::fit_frame() {
    if (frame_fitted_ || fullscreen_ || !window_) {
        return;
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0 ||
        top + left + bottom + right == 0) {
        return;
    }
    frame_fitted_ = true;
    SDL_SetWindowSize(window_.get(), std::max(1, outer_width_ - left - right),
                      std::max(1, outer_height_ - top - bottom));
}

}  // namespace sdl
