#pragma once
// The frame's pixels (0x00RRGGBB) as a canvas takes them: R, G, B and an
// opaque A, byte by byte.
#include <cstdint>
#include <span>

#include "platform/base/rect.h"
#include "platform/gdi/gdi.h"

namespace web {

// Converts the part of `from` inside `box` into the same place of `to`, an
// RGBA copy of a bitmap of the same size; the box is clipped to the bitmap.
void to_rgba(const gdi::Bitmap& from, const platform::Rect& box, std::span<std::uint32_t> to);

}  // namespace web
