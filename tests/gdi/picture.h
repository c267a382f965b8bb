#pragma once
// Small bitmaps written as rows of letters, one letter per pixel, so that a
// test can state a whole expected picture.
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace gdi_test {

using Picture = std::vector<std::string>;
using Palette = std::map<char, gdi::Pixel>;

// On 1-bit bitmaps '1' is a set bit and '0' a clear one.
gdi::Bitmap make_bitmap(const Picture& rows, const Palette& palette);
gdi::Bitmap make_mono(const Picture& rows);
// Letters of the palette; a pixel that none stands for reads as '?'.
Picture picture_of(const gdi::Bitmap& b, const Palette& palette);
Picture picture_of_mono(const gdi::Bitmap& b);

}  // namespace gdi_test
