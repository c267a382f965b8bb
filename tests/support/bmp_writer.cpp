/*
 * Builds a bitmap file in one growing vector: headers, masks and palette first, then either the
 * given RLE data or rows packed from the pixels. The file size and the pixel offset depend on what
 * follows them, so they start as zeros and are patched once the length is known.
 */
#include "tests/support/bmp_writer.h"

#include <cstdlib>

namespace testsupport {

void put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    b.at(at) = std::uint8_t(v);
    b.at(at + 1) = std::uint8_t(v >> 8);
}

void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

namespace {

// Little-endian; bytes past the fourth are zero.
void append(std::vector<unsigned char>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        // The test on i also keeps the shift below 32, beyond which it would be undefined.
        b.push_back(i < 4 ? std::uint8_t(v >> (8 * i)) : 0);
    }
}

std::vector<unsigned char> headers(const BmpLayout& s) {
    std::vector<unsigned char> b{'B', 'M'};
    append(b, 0, 12);  // size and offset: filled in at the end
    append(b, std::uint32_t(s.header_size), 4);
    if (s.header_size == 12) {
        append(b, std::uint32_t(s.width), 2);
        append(b, std::uint32_t(s.height), 2);
        append(b, 1, 2);
        append(b, std::uint32_t(s.bpp), 2);
    } else {
        append(b, std::uint32_t(s.width), 4);
        append(b, std::uint32_t(s.height), 4);
        append(b, 1, 2);
        append(b, std::uint32_t(s.bpp), 2);
        append(b, s.compression, 4);
        append(b, 0, 12);  // image size, resolution
        append(b, std::uint32_t(s.palette.size()), 4);
        append(b, 0, 4);
        for (std::uint32_t m : s.masks) {
            append(b, m, 4);
        }
        // Pads a larger header with zeros up to its stated size, masks included; at 40 the masks
        // come on top, so three of them give 14 + 40 + 12 = 66 bytes.
        b.resize(14 + std::size_t(s.header_size) + (s.header_size == 40 ? s.masks.size() * 4 : 0));
    }
    for (gdi::Pixel p : s.palette) {
        append(b, p, s.header_size == 12 ? 3 : 4);
    }
    return b;
}

void append_row(std::vector<unsigned char>& b, const BmpLayout& s, int y) {
    const std::size_t start = b.size();
    std::uint32_t acc = 0;
    int bits = 0;
    for (int x = 0; x < s.width; ++x) {
        const std::uint32_t v = s.pixels.at(std::size_t(y) * std::size_t(s.width) + std::size_t(x));
        if (s.bpp >= 16) {
            append(b, v, s.bpp / 8);
            continue;
        }
        // The leftmost pixel ends up in the highest bits: at 4 bits, 0xA then 0x3 give 0xA3. An
        // index wider than bpp would spill into its neighbour.
        acc = (acc << s.bpp) | v;
        bits += s.bpp;
        if (bits == 8) {
            b.push_back(std::uint8_t(acc));
            acc = 0;
            bits = 0;
        }
    }
    if (bits > 0) {
        b.push_back(std::uint8_t(acc << (8 - bits)));
    }
    // Counted from the row's own start, since a palette of 3-byte entries can leave that
    // unaligned; 9 bytes become 12.
    while ((b.size() - start) % 4 != 0) {
        b.push_back(0);
    }
}

}  // namespace

std::vector<unsigned char> bmp_bytes(const BmpLayout& s) {
    std::vector<unsigned char> b = headers(s);
    // Must come before any pixel data, while the length still equals its offset.
    put32(b, 10, std::uint32_t(b.size()));
    if (!s.rle.empty()) {
        b.insert(b.end(), s.rle.begin(), s.rle.end());
    } else {
        const int rows = std::abs(s.height);
        for (int i = 0; i < rows; ++i) {
            append_row(b, s, s.height < 0 ? i : rows - 1 - i);
        }
    }
    put32(b, 2, std::uint32_t(b.size()));
    return b;
}

}  // namespace testsupport
