#pragma once
// How colours meet 1-bit pixels.
#include "platform/gdi/gdi.h"

namespace gdi {

constexpr Pixel white_pixel = 0xFFFFFFu;

// A 1-bit pixel keeps no colour: it takes the nearer of black and white. The
// nearer one is white exactly when the three components add up to more than
// half of their maximum.
constexpr bool nearer_is_white(Pixel p) {
    const unsigned sum = ((p >> 16) & 0xFFu) + ((p >> 8) & 0xFFu) + (p & 0xFFu);
    return sum * 2 > 3u * 255u;
}

}  // namespace gdi
