/*
 * Feeds a frame's size and colours through one running 64-bit hash, byte by byte, and prints it.
 */
#include "platform/web/frame_hash.h"

#include <cstdint>
#include <cstdio>

namespace web {

std::string frame_hash(const gdi::Bitmap* frame, int width, int height) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    auto mix = [&hash](std::uint32_t byte) {
        // FNV-1a mixes in the byte before multiplying; the other order gives different hashes.
        hash ^= byte & 0xFFu;
        hash *= 0x100000001b3u;
    };
    for (const std::uint32_t size : {std::uint32_t(width), std::uint32_t(height)}) {
        for (int shift = 0; shift < 32; shift += 8) {
            mix(size >> shift);
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Places outside a smaller frame count as black too, so the requested size sets how
            // much is hashed.
            const bool inside = frame != nullptr && x < frame->width() && y < frame->height();
            const gdi::Pixel p = inside ? frame->row(y)[x] : 0;
            mix(p >> 16);
            mix(p >> 8);
            mix(p);
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace web
