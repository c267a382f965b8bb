/*
 * Turns pad controls into virtual keys and tells the host when each key goes down, repeats or goes
 * up. Axis movements are first reduced to direction or trigger buttons, and then take the same
 * press and release path as real buttons. That path keeps a list of held controls, each with the
 * key it gave, so several controls can share one key and the host hears of its release when the
 * last of them lets go. One repeat slot serves all pads.
 */
#include "platform/loop/pad_keys.h"

#include <algorithm>

#include "platform/base/vk.h"

namespace loop {

namespace vk = platform::vk;

PadScene pad_scene(const std::vector<Question*>& questions, bool title) {
    // An open question hides the title: the scene returned here leaves `title` false whatever was
    // passed in.
    if (!questions.empty()) {
        return {.question = true, .no_key = questions.back()->label(Question::Button::no).key};
    }
    return {.title = title};
}

std::uint32_t pad_key(PadControl control, PadScene scene) {
    switch (control) {
        case PadControl::dpad_up:
        case PadControl::stick_up:
            return vk::up;
        case PadControl::dpad_down:
        case PadControl::stick_down:
            return vk::down;
        case PadControl::dpad_left:
        case PadControl::stick_left:
            return vk::left;
        case PadControl::dpad_right:
        case PadControl::stick_right:
            return vk::right;
        case PadControl::a:
            // A question's buttons answer to RETURN, not to CTRL.
            return scene.question ? vk::enter : vk::control;
        case PadControl::trigger:
            return vk::control;
        case PadControl::b:
            // Without a question B gives 0, which press() still records as held but never sends to
            // the host.
            return scene.question ? scene.no_key : 0;
        case PadControl::start:
            // ESC on the title screen would end the program.
            return scene.title && !scene.question ? vk::enter : vk::escape;
        case PadControl::back:
            return vk::escape;
    }
    return 0;
}

bool past_dead_zone(bool was_down, int value) {
    // With 8192 and 1024, a control goes down at 9216 and stays down until the value falls below
    // 7168.
    return value >= pad_dead_zone + (was_down ? -pad_hysteresis : pad_hysteresis);
}

void PadKeyboard::press(int pad, PadControl control, std::uint64_t now_ms) {
    if (down(pad, control)) {
        return;
    }
    const std::uint32_t vk = pad_key(control, host_.pad_scene());
    // Recorded even when the key is 0, so that B held while a question opens does not suddenly
    // answer No: down() is already true and later presses return early.
    held_.push_back({pad, control, vk});
    if (vk == 0) {
        return;
    }
    host_.pad_press(vk);
    // As on a keyboard, the key pressed last is the one that repeats.
    repeat_ = Repeat{pad, control, vk, now_ms + repeat_delay_ms};
}

void PadKeyboard::release(int pad, PadControl control) {
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return h.pad == pad && h.control == control;
    });
    if (it == held_.end()) {
        return;
    }
    // The key recorded at the press is used, since the scene may have changed: A pressed in a
    // question must release RETURN even after it closes. It is copied out before the erase
    // invalidates `it`.
    const std::uint32_t vk = it->vk;
    held_.erase(it);
    if (repeat_ && repeat_->pad == pad && repeat_->control == control) {
        repeat_.reset();
    }
    // Checked after the erase, so only other controls count: with the stick and the D-pad both up,
    // the first release sends nothing.
    if (vk != 0 && !holds(vk)) {
        host_.pad_release(vk);
    }
}

void PadKeyboard::set(int pad, PadControl control, bool down, std::uint64_t now_ms) {
    if (down) {
        press(pad, control, now_ms);
    } else {
        release(pad, control);
    }
}

void PadKeyboard::axis(int pad, PadAxis axis, int value, std::uint64_t now_ms) {
    auto direction = [&](PadControl control, int towards) {
        set(pad, control, past_dead_zone(down(pad, control), towards), now_ms);
    };
    switch (axis) {
        case PadAxis::stick_x:
            direction(PadControl::stick_right, value);
            direction(PadControl::stick_left, -value);
            break;
        case PadAxis::stick_y:
            direction(PadControl::stick_down, value);
            direction(PadControl::stick_up, -value);
            break;
        case PadAxis::trigger:
            direction(PadControl::trigger, value);
            break;
    }
}

void PadKeyboard::release_pad(int pad) {
    // Collected first because release() erases from `held_`, which would break a loop over it.
    std::vector<PadControl> controls;
    for (const Held& h : held_) {
        if (h.pad == pad) {
            controls.push_back(h.control);
        }
    }
    for (PadControl control : controls) {
        release(pad, control);
    }
}

void PadKeyboard::forget() {
    held_.clear();
    repeat_.reset();
}

bool PadKeyboard::down(int pad, PadControl control) const {
    return std::any_of(held_.begin(), held_.end(),
                       [&](const Held& h) { return h.pad == pad && h.control == control; });
}

bool PadKeyboard::holds(std::uint32_t vk) const {
    return vk != 0 &&
           std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.vk == vk; });
}

std::optional<std::uint64_t> PadKeyboard::next_repeat() const {
    if (!repeat_) {
        return std::nullopt;
    }
    return repeat_->due_ms;
}

void PadKeyboard::repeat(std::uint64_t now_ms) {
    if (!repeat_ || now_ms < repeat_->due_ms) {
        return;
    }
    // The next one keeps the rhythm: the first of it after now.
    const std::uint64_t missed = (now_ms - repeat_->due_ms) / repeat_interval_ms;
    // Skips missed repeats instead of sending a burst: due at 500 and called at 600, three
    // intervals have passed, so the next is 500 + 4 * 33 = 632.
    repeat_->due_ms += (missed + 1) * repeat_interval_ms;
    host_.pad_repeat(repeat_->vk);
}

}  // namespace loop
