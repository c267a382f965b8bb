#pragma once
// Bitmap files: decoding, and loading by name from the working directory with
// the program's built-in copy standing in.
#include <cstddef>
#include <cstdint>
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
// What the images of the working directory may decode to, all together: 32
// Mi pixels (128 MiB), two images of the largest side. A file of a thousand
// bytes can declare a 4096 x 4096 image, and a program may load many.
constexpr std::uint64_t max_image_pixels = std::uint64_t(32) << 20;

// The pixels that images loaded from files may still take.
class ImageBudget {
  public:
    explicit ImageBudget(std::uint64_t pixels = max_image_pixels) : left_(pixels) {}
    std::uint64_t left() const { return left_; }
    void take(std::uint64_t pixels) { left_ -= pixels < left_ ? pixels : left_; }

  private:
    std::uint64_t left_;
};

struct DecodedImage {
    std::optional<Bitmap> bitmap;  // a colour bitmap of the file's own size
    std::string reason;            // why not, for a user
};

// Decodes a bitmap file (1, 4, 8, 24 or 32 bits per pixel) held in memory,
// of at most `most_pixels` pixels. Anything else, or anything broken, gives
// a reason instead; no input can make it read out of bounds.
DecodedImage decode_bmp(std::span<const unsigned char> bytes,
                        std::uint64_t most_pixels = max_image_pixels);

// Loads `name` from the working directory, within what is left of `budget`
// (which it takes from); when it is not there, its built-in copy. A file that
// is there but unusable is named on `report` with the reason, once, and the
// built-in copy stands in; the built-in copies are the program's own and
// small, and take nothing. Empty only when neither gives a bitmap.
std::optional<Bitmap> load_image(std::string_view name, files::BuiltinFiles builtin,
                                 ImageBudget& budget, std::ostream& report);

}  // namespace gdi
