#pragma once
// Frames out as PNG files: 8-bit RGB, written row by row.
#include <optional>
#include <string>

#include "platform/gdi/gdi.h"

namespace sim {

// Writes `frame` to `path`; a null frame writes `width` x `height` black
// pixels. Empty when it went well, otherwise why not, for a user.
std::optional<std::string> write_png(const std::string& path, int width, int height,
                                     const gdi::Bitmap* frame);

}  // namespace sim
