// Any bytes at all go through the bitmap decoder: it must refuse or decode,
// never read out of bounds, and never hand back a bitmap beyond its limits.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const gdi::DecodedImage image = gdi::decode_bmp(std::span<const unsigned char>(data, size));
    if (image.bitmap) {
        const gdi::Bitmap& b = *image.bitmap;
        if (b.empty() || b.width() > gdi::max_image_side || b.height() > gdi::max_image_side ||
            !image.reason.empty()) {
            __builtin_trap();
        }
        volatile gdi::Pixel corner = b.pixel(b.width() - 1, b.height() - 1);
        (void)corner;
    } else if (image.reason.empty()) {
        __builtin_trap();  // a refusal without a reason
    }
    return 0;
}
