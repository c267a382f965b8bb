#pragma once
// Bitmap files: decoding, and loading by name from the working directory with
// the program's built-in copy standing in.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files/builtin_files.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// Files beyond these are refused before they are decoded.
constexpr std::size_t max_image_file_bytes = 8u << 20;
constexpr int max_image_side = 4096;

struct DecodedImage {
    std::optional<Bitmap> bitmap;  // a colour bitmap of the file's own size
    std::string reason;            // why not, for a user
};

// Decodes a bitmap file (1, 4, 8, 24 or 32 bits per pixel) held in memory.
// Anything else, or anything broken, gives a reason instead; no input can
// make it read out of bounds.
DecodedImage decode_bmp(std::span<const unsigned char> bytes);

// Loads `name` from the working directory; when it is not there, its built-in
// copy. A file that is there but unusable is named on `report` with the
// reason, once, and the built-in copy stands in. Empty only when neither
// gives a bitmap.
std::optional<Bitmap> load_image(std::string_view name, files::BuiltinFiles builtin,
                                 std::ostream& report);

}  // namespace gdi
