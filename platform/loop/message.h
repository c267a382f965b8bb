#pragma once
#include <cstdint>

namespace loop {

enum class MessageKind : std::uint8_t {
    create,        // sent while the window is being created
    paint,         // the window wants its picture
    key_down,      // param: virtual-key code
    sys_key_down,  // an ALT combination or F10; param: virtual-key code
    timer,         // param: timer id
    close,         // the user closes the window (close box, Alt+F4)
    destroy,       // sent while the window is being destroyed
};

struct Message {
    MessageKind kind = MessageKind::paint;
    std::uint32_t param = 0;
    bool alt = false;  // sys_key_down: ALT was held
};

// Virtual-key codes that the platform itself acts on.
namespace vk {
constexpr std::uint32_t tab = 0x09;
constexpr std::uint32_t enter = 0x0D;
constexpr std::uint32_t control = 0x11;
constexpr std::uint32_t escape = 0x1B;
constexpr std::uint32_t space = 0x20;
constexpr std::uint32_t left = 0x25;
constexpr std::uint32_t up = 0x26;
constexpr std::uint32_t right = 0x27;
constexpr std::uint32_t down = 0x28;
constexpr std::uint32_t f4 = 0x73;
constexpr std::uint32_t f10 = 0x79;
}  // namespace vk

}  // namespace loop
