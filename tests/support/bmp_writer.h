#pragma once
// Bitmap files written byte by byte, so that every test states exactly the
// file it decodes.
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace testsupport {

struct BmpLayout {
    int bpp = 24;
    int width = 0;
    int height = 0;  // negative: rows stored top-down
    int header_size = 40;
    std::uint32_t compression = 0;
    std::vector<gdi::Pixel> palette;   // written in full; colours used = its size
    std::vector<std::uint32_t> masks;  // written after a 40-byte header, or inside a larger one
    // Top row first: palette indices up to 8 bits per pixel, 0x00RRGGBB
    // colours at 24 and 32 bits (the top byte of 32-bit pixels as given), and
    // raw 16-bit values at 16 bits.
    std::vector<std::uint32_t> pixels;
    std::vector<std::uint8_t> rle;  // at RLE compression: the pixel data as it stands
};

std::vector<unsigned char> bmp_bytes(const BmpLayout& layout);

// Little-endian stores, to damage a written file on purpose.
void put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v);
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v);

}  // namespace testsupport
