#pragma once
// The messages a window gets, the same from every host.
#include <cstdint>
#include <functional>

namespace platform {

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

// Returns the message's result: 0 when handled.
using WindowProcedure = std::function<long(const Message&)>;

}  // namespace platform
