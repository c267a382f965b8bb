/*
 * Keeps two flags per key code below 256: one follows the key, the other remembers a press until
 * poll reads it.
 */
#include "platform/loop/key_state.h"

namespace loop {

void KeyState::press(std::uint32_t vk) {
    if (vk < held_.size()) {
        held_[vk] = true;
        latched_[vk] = true;
    }
}

void KeyState::release(std::uint32_t vk) {
    if (vk < held_.size()) {
        held_[vk] = false;
    }
}

void KeyState::release_all() {
    held_.fill(false);
}

bool KeyState::poll(std::uint32_t vk) {
    if (vk >= held_.size()) {
        return false;
    }
    const bool pressed = held_[vk] || latched_[vk];
    // Cleared even while held: press, release, poll, poll reads true, then false.
    latched_[vk] = false;
    return pressed;
}

bool KeyState::held(std::uint32_t vk) const {
    return vk < held_.size() && held_[vk];
}

}  // namespace loop
