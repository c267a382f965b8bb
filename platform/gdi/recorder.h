#pragma once
// For the drawing operations: when the context records, each one adds itself
// to the recording, with the state it would draw with, and draws nothing.
// True when it did.
#include <string_view>

#include "platform/gdi/gdi.h"

namespace gdi {

bool recorded_blit(Context& dst, int x, int y, int w, int h, const Context& src, int sx, int sy,
                   Rop rop);
bool recorded_pixel(Context& dc, int x, int y, ColorRef color);
bool recorded_rectangle(Context& dc, int left, int top, int right, int bottom);
bool recorded_text(Context& dc, int x, int y, std::string_view text);

}  // namespace gdi
