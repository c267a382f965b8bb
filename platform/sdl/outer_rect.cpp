/*
 * Converts between a window's client area and its outer rectangle. client_within and
 * restored_within go inwards, with the frame known or not; outer_rect goes outwards, running
 * counted once across and once down. No state is kept.
 */
#include "platform/sdl/outer_rect.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

namespace {

struct Span {
    std::int32_t before;  // frame counted before the client area
    std::int32_t after;   // and after it; less than 0 ends inside it
};

// One direction: the client area `length` long between frame sides `before`
// and `after`, of which only `shown` shows the picture.
Span counted(std::int32_t length, std::int32_t before, std::int32_t after, std::int32_t shown,
             std::int32_t reach) {
    // Summed in 64 bits, since a reach of INT_MAX plus a length overflows 32.
    const std::int64_t whole = std::int64_t(length) + before + after;
    const std::int64_t most = std::int64_t(std::min(length, shown)) + reach;
    const auto extra = std::int32_t(std::min(whole, most) - length);
    // With length 800, sides of 10, all shown and reach 15, extra is 15: 10 after, 5 before. With
    // only 780 shown extra is -5, giving -5 after and 0 before.
    const std::int32_t kept_after = std::min(after, extra);
    return {extra - kept_after, kept_after};
}

}  // namespace

platform::Rect client_within(const platform::Rect& outer, const FrameExtents& frame) {
    // A frame thicker than `outer` would turn the rectangle inside out; one pixel each way is kept
    // instead.
    return {outer.left + frame.left, outer.top + frame.top,
            std::max(outer.left + frame.left + 1, outer.right - frame.right),
            std::max(outer.top + frame.top + 1, outer.bottom - frame.bottom)};
}

platform::Rect restored_within(const platform::Rect& outer) {
    // 1920 across gives up 240; 400 gives up 64, as its eighth is only 50.
    const std::int32_t width = std::max(1, outer.width() - std::max(outer.width() / 8, 64));
    const std::int32_t height = std::max(1, outer.height() - std::max(outer.height() / 8, 96));
    const std::int32_t left = outer.left + (outer.width() - width) / 2;
    const std::int32_t top = outer.top + (outer.height() - height) / 2;
    return {left, top, left + width, top + height};
}

platform::Rect outer_rect(const platform::Rect& client, const FrameExtents& frame,
                          const Reach& reach) {
    const Span across = counted(client.width(), frame.left, frame.right, reach.width, reach.right);
    const Span down = counted(client.height(), frame.top, frame.bottom, reach.height, reach.down);
    return {client.left - across.before, client.top - down.before, client.right + across.after,
            client.bottom + down.after};
}

}  // namespace sdl
