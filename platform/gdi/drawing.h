#pragma once
// The drawing operations on a bitmap, limited to an area of it, once a
// context has given them their colours and font: the operations of gdi.h
// draw with the whole bitmap as the area, and a kept frame draws a part of
// the frame at a time. Inside the area each changes exactly what it changes
// when drawn whole, and outside it nothing.
#include <string_view>

#include "platform/gdi/area.h"
#include "platform/gdi/gdi.h"

namespace gdi::detail {

// `area` lies inside the bitmap, or is {0, 0, 0, 0}, in the three below.
void draw_rectangle(Bitmap& b, const Rect& area, int left, int top, int right, int bottom,
                    Pixel pen, Pixel brush);
void draw_text(Bitmap& b, const Rect& area, const Font& font, int x, int y, std::string_view text,
               Pixel ink, Pixel paper);
// Where such a text may change pixels: its cell and the boxes of its glyphs.
Rect text_reach(const Rect& area, const Font& font, int x, int y, std::string_view text);

}  // namespace gdi::detail
