#pragma once
// The asynchronous key state: a key reads as pressed while it is held, or
// once after a press since the previous poll of that key, so that a tap
// shorter than the polling period still counts.
#include <array>
#include <cstdint>

namespace loop {

class KeyState {
  public:
    void press(std::uint32_t vk);    // a key went down (auto-repeats change nothing)
    void release(std::uint32_t vk);  // it went up
    void release_all();              // the window lost the keyboard
    // Down now, or pressed since the previous poll of this key.
    bool poll(std::uint32_t vk);
    bool held(std::uint32_t vk) const;

  private:
    std::array<bool, 256> held_{};
    std::array<bool, 256> latched_{};
};

}  // namespace loop
