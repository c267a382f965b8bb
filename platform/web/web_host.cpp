#include "platform/web/web_host.h"

#include <algorithm>
#include <ctime>

#include "platform/base/vk.h"
#include "platform/loop/ui_text.h"
#include "platform/web/keymap.h"
#include "platform/web/rgba.h"

namespace web {

namespace {

// The standard mapping's buttons that are pad controls; the right trigger
// (7) comes as an axis.
std::optional<loop::PadControl> control_of(int button) {
    using C = loop::PadControl;
    switch (button) {
        case 0:
            return C::a;
        case 1:
            return C::b;
        case 8:
            return C::back;
        case 9:
            return C::start;
        case 12:
            return C::dpad_up;
        case 13:
            return C::dpad_down;
        case 14:
            return C::dpad_left;
        case 15:
            return C::dpad_right;
        default:
            return std::nullopt;
    }
}

}  // namespace

WebHost::WebHost(files::BuiltinFiles builtin, std::function<bool()> title_shown)
    : loop::LoopHost(clock, *this), builtin_(builtin) {
    set_title_shown(std::move(title_shown));
}

// The canvas takes the page's area, measured once: the play field keeps that
// size whatever the page does later, as it keeps the desktop's.
bool WebHost::register_window_class(const platform::WindowClass&) {
    int width = 0;
    int height = 0;
    open_canvas(width, height);
    desktop_ = {0, 0, width, height};
    size_canvas(width, height);
    for (const files::BuiltinFile& file : builtin_) {
        if (std::string_view(file.name).ends_with(".wav")) {
            add_sound(file.name, file.bytes);
        }
    }
    return true;
}

void WebHost::create_window(const platform::WindowSpec& window,
                            platform::WindowProcedure procedure) {
    // The page is the window: its outer rectangle is the canvas's.
    report_window_rect(desktop_);
    // The program's time begins with its window, as on the desktop.
    clock.start();
    woke_ms_ = now_ms();
    loop::LoopHost::create_window(window, std::move(procedure));
}

void WebHost::show_window() {
    invalidate_window();
}

// The canvas keeps what it was given, so after the first paint only what
// changed goes to it.
platform::PaintTarget WebHost::begin_paint() {
    const bool held = !picture_.empty();
    if (!held) {
        picture_ = gdi::Bitmap::color(desktop_.width(), desktop_.height());
        picture_.track_damage(picture_boxes);
        screen_ = gdi::Bitmap::color(desktop_.width(), desktop_.height());
        rgba_.assign(std::size_t(desktop_.width()) * std::size_t(desktop_.height()), 0);
    }
    paint_ = gdi::Context{};
    paint_.select(&picture_);
    return {paint_, held};
}

void WebHost::end_paint() {
    paint_.select(static_cast<gdi::Bitmap*>(nullptr));
    ++paints_;
    show(picture_.damage().boxes());
    picture_.damage().clear();
}

// Composes the picture where it changed (all of it the first time), the open
// dialogs over it, and puts those boxes on the canvas.
void WebHost::show(std::span<const platform::Rect> changed) {
    if (screen_.empty()) {
        return;
    }
    presented_.clear();
    if (!shown_) {
        presented_.add({0, 0, screen_.width(), screen_.height()});
        shown_ = true;
    }
    for (const platform::Rect& box : changed) {
        presented_.add(box);
    }
    // Where "paused" went and goes is the picture's again, then the notice's.
    const platform::Rect paused = paused_.box(screen_.width(), screen_.height());
    for (const platform::Rect& box : {paused_shown_, paused}) {
        if (!box.empty()) {
            presented_.add(box);
        }
    }
    paused_shown_ = paused;
    presented_.coalesce(present_near, present_limit);
    gdi::Context to;
    gdi::Context from;
    to.select(&screen_);
    from.select(&picture_);
    for (const platform::Rect& box : presented_) {
        gdi::bit_blt(to, box.left, box.top, box.width(), box.height(), from, box.left, box.top,
                     gdi::Rop::srccopy);
    }
    dialogs_.draw(to, screen_.width(), screen_.height(), presented_);
    to.select(static_cast<gdi::Bitmap*>(nullptr));
    paused_.draw(screen_, dialog::Notice::opaque);
    for (const platform::Rect& box : presented_) {
        to_rgba(screen_, box, rgba_);
        put_box(rgba_, screen_.width(), screen_.height(), box.left, box.top, box.width(),
                box.height());
    }
}

// A dialog comes and goes over the kept picture, as on the desktop: neither
// makes the program paint.
void WebHost::question_opened(loop::Question& question) {
    dialogs_.open(question);
    show({});
    show_touch_question(&question);
}

void WebHost::question_closed(loop::Question& question) {
    const platform::Rect under = dialogs_.close(question);
    show(std::span(&under, 1));
    // The one it was asked inside, if any, is the innermost again.
    const loop::Question* outer = nullptr;
    for (const loop::Question* q : message_loop().questions()) {
        if (q != &question) {
            outer = q;
        }
    }
    show_touch_question(outer);
}

// The innermost question's buttons, as its dialog labels them.
void WebHost::show_touch_question(const loop::Question* question) {
    if (question == nullptr) {
        show_question(std::nullopt);
        return;
    }
    show_question(std::pair(question->label(loop::Question::Button::yes).text,
                            question->label(loop::Question::Button::no).text));
}

// Drawn over the picture, never into it: the frame stays the program's.
void WebHost::pause_changed() {
    paused_.set(paused() ? translate(loop::ui_text::paused) : "");
    show({});
    set_paused(paused());
}

// A focus that moved shows at once, as a box on the desktop redraws its
// buttons.
void WebHost::show_focus_changes() {
    if (dialogs_.focus_moved()) {
        show({});
    }
}

void WebHost::play_sound(std::string_view file) {
    web::play_sound(file);
}

std::int64_t WebHost::clock_seconds() {
    return std::int64_t(std::time(nullptr));
}

bool WebHost::may_deliver(loop::MessageLoop&) {
    for (PageEvent event = next_event(); event.kind != PageEvent::Kind::none;
         event = next_event()) {
        handle(event);
    }
    pads_.repeat(real_clock.now_ms());
    show_focus_changes();
    return true;
}

// The page's main thread is the program's only between a wake and the next
// sleep: that is what it costs the page.
void WebHost::wait(loop::MessageLoop&, std::optional<std::uint64_t> deadline_ms) {
    double timeout = -1;  // no timer runs and no pad repeats: until something happens
    if (deadline_ms) {
        const std::uint64_t now = clock.real_ms();
        timeout = *deadline_ms > now ? double(*deadline_ms - now) : 0;
    }
    if (const auto repeat = pads_.next_repeat()) {
        const std::uint64_t now = real_clock.now_ms();
        const double to_repeat = *repeat > now ? double(*repeat - now) : 0;
        timeout = timeout < 0 ? to_repeat : std::min(timeout, to_repeat);
    }
    count_busy(now_ms() - woke_ms_, paints_);
    paints_ = 0;
    sleep_for(timeout);
    woke_ms_ = now_ms();
    // What woke the loop happened at its new time; the loop takes it next.
    clock.wake(deadline_ms);
}

void WebHost::handle(const PageEvent& event) {
    switch (event.kind) {
        case PageEvent::Kind::key_down:
            key_down(event);
            break;
        case PageEvent::Kind::key_up:
            key_up(event);
            break;
        case PageEvent::Kind::blur:
            // Key releases elsewhere never reach the page.
            down_keys_.clear();
            pads_.forget();
            release_keys();
            break;
        case PageEvent::Kind::pad_button:
            pad_button(event);
            break;
        case PageEvent::Kind::pad_axis:
            pad_axis(event);
            break;
        case PageEvent::Kind::pad_gone:
            pads_.release_pad(event.pad);
            break;
        case PageEvent::Kind::touch_down:
        case PageEvent::Kind::touch_up:
            if (event.control >= 0 && event.control <= int(loop::PadControl::trigger)) {
                pads_.set(touch_pad, loop::PadControl(event.control),
                          event.kind == PageEvent::Kind::touch_down, real_clock.now_ms());
            }
            break;
        case PageEvent::Kind::answer:
            answer(event);
            break;
        case PageEvent::Kind::play_again:
            break;
        case PageEvent::Kind::pointer_down:
        case PageEvent::Kind::pointer_up:
            pointer(event);
            break;
        case PageEvent::Kind::hidden:
            hold_away();
            break;
        case PageEvent::Kind::dropped:
            // A recording to watch: the game makes way, as if closed.
            post_close();
            break;
        case PageEvent::Kind::none:
            break;
    }
}

void WebHost::key_down(const PageEvent& event) {
    auto held = std::find_if(down_keys_.begin(), down_keys_.end(),
                             [&](const auto& k) { return k.first == event.code; });
    std::uint32_t code = held != down_keys_.end() ? held->second : virtual_key(event.code);
    if (code == 0) {
        return;
    }
    if (held == down_keys_.end()) {
        down_keys_.emplace_back(event.code, code);
    }
    // ALT combinations and F10 are the system's keys, unless CTRL is held
    // too (AltGr on many layouts), as on the desktop.
    const bool system =
        (event.alt || code == platform::vk::menu || code == platform::vk::f10) && !event.ctrl;
    if (system) {
        post_system_key(code, event.alt);
    } else if (event.repeat && keys().held(code)) {
        repeat_key(code);
    } else {
        press_key(code);
    }
}

void WebHost::key_up(const PageEvent& event) {
    auto held = std::find_if(down_keys_.begin(), down_keys_.end(),
                             [&](const auto& k) { return k.first == event.code; });
    if (held == down_keys_.end()) {
        return;
    }
    const std::uint32_t code = held->second;
    down_keys_.erase(held);
    // Both CTRL keys are one virtual key, and a pad may hold it too: it is
    // up when nothing holds it any more.
    if (!keyboard_holds(code) && !pads_.holds(code)) {
        release_key(code);
    }
}

bool WebHost::keyboard_holds(std::uint32_t vk) const {
    return std::any_of(down_keys_.begin(), down_keys_.end(),
                       [&](const auto& k) { return k.second == vk; });
}

void WebHost::pad_release(std::uint32_t vk) {
    if (!keyboard_holds(vk)) {
        release_key(vk);
    }
}

loop::PadScene WebHost::pad_scene() {
    return loop::pad_scene(message_loop().questions(), title_shown());
}

// A click answers a question where it falls on a button; a tap on the
// title screen is its Start.
void WebHost::pointer(const PageEvent& event) {
    const bool press = event.kind == PageEvent::Kind::pointer_down;
    if (const auto clicked = dialogs_.click(press, event.x, event.y)) {
        answer_question(*clicked->first, clicked->second);
        return;
    }
    const bool tap = event.touch && message_loop().questions().empty();
    if (tap && (!press || title_shown())) {
        pads_.set(touch_pad, loop::PadControl::start, press, real_clock.now_ms());
    }
}

void WebHost::pad_button(const PageEvent& event) {
    if (const auto control = control_of(event.control)) {
        pads_.set(event.pad, *control, event.down, real_clock.now_ms());
    }
}

void WebHost::pad_axis(const PageEvent& event) {
    constexpr loop::PadAxis axes[] = {loop::PadAxis::stick_x, loop::PadAxis::stick_y,
                                      loop::PadAxis::trigger};
    if (event.control >= 0 && event.control < 3) {
        pads_.axis(event.pad, axes[event.control], event.value, real_clock.now_ms());
    }
}

// A touch button of the question presses its button's key, as its letter
// on a keyboard does; a label without a letter is answered as a click.
void WebHost::answer(const PageEvent& event) {
    const auto& questions = message_loop().questions();
    if (!event.down) {
        if (answer_key_ != 0 && !keyboard_holds(answer_key_) && !pads_.holds(answer_key_)) {
            release_key(answer_key_);
        }
        answer_key_ = 0;
        return;
    }
    if (questions.empty() || answer_key_ != 0) {
        return;
    }
    const auto button =
        event.control == 0 ? loop::Question::Button::yes : loop::Question::Button::no;
    answer_key_ = questions.back()->label(button).key;
    if (answer_key_ != 0) {
        press_key(answer_key_);
    } else {
        answer_question(*questions.back(), button);
    }
}

}  // namespace web
