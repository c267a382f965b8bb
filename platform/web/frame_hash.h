#pragma once
// A frame's fingerprint as the golden runs keep it: FNV-1a over its width and
// height (four bytes each, the low one first) and then its pixels' R, G and B
// bytes, row by row, as 16 hexadecimal digits.
#include <string>

#include "platform/gdi/gdi.h"

namespace web {

// A null frame hashes as `width` x `height` black pixels, as `frame` writes it.
std::string frame_hash(const gdi::Bitmap* frame, int width, int height);

}  // namespace web
