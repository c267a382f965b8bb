/*
 * Clips the box, then rewrites each pixel in it with red and blue swapped and alpha full.
 */
#include "platform/web/rgba.h"

namespace web {

void to_rgba(const gdi::Bitmap& from, const platform::Rect& box, std::span<std::uint32_t> to) {
    const platform::Rect r = platform::intersection(box, {0, 0, from.width(), from.height()});
    if (r.empty() || to.size() < std::size_t(from.width()) * std::size_t(from.height())) {
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) {
        const gdi::Pixel* in = from.row(y);
        // Rows are the bitmap's full width apart, not the box's.
        std::uint32_t* out = to.data() + std::size_t(y) * std::size_t(from.width());
        for (int x = r.left; x < r.right; ++x) {
            // Little-endian words: A, B, G, R from the top byte down.
            const std::uint32_t p = in[x];
            // 0x00112233 becomes 0xFF332211, stored as bytes 11 22 33 FF.
            out[x] = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
        }
    }
}

}  // namespace web
