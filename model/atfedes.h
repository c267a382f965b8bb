#pragma once
#include <cstdint>

// The strict overlap of two boxes, each a top-left corner and a size, that
// every collision of the game uses: boxes that only touch do not overlap.
// All four sides are compared, without a branch between them: a test meets
// boxes on every side of it, and a branch on each side would be
// mispredicted half the time. The sums wrap, as the core is built to, so
// comparing them all yields what comparing them in turn did.
constexpr bool atfedes(std::int32_t ax, std::int32_t ay, std::int32_t aw, std::int32_t ah,
                       std::int32_t bx, std::int32_t by, std::int32_t bw, std::int32_t bh) {
    return (ax < bx + bw) & (ax + aw > bx) & (ay < by + bh) & (ay + ah > by);
}
