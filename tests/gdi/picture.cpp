/*
 * Converts between rows of letters and bitmaps one pixel at a time, top row first, so a picture
 * made into a bitmap and read back with the same palette compares equal if no two letters share a
 * colour.
 */
#include "tests/gdi/picture.h"

namespace gdi_test {

// The first row sets the width, so no other row may be shorter. An empty picture or a letter
// missing from the palette throws std::out_of_range.
gdi::Bitmap make_bitmap(const Picture& rows, const Palette& palette) {
    gdi::Bitmap b = gdi::Bitmap::color(int(rows.at(0).size()), int(rows.size()));
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            b.set_pixel(x, y, palette.at(rows[std::size_t(y)][std::size_t(x)]));
        }
    }
    return b;
}

gdi::Bitmap make_mono(const Picture& rows) {
    gdi::Bitmap b = gdi::Bitmap::mono(int(rows.at(0).size()), int(rows.size()));
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            // Any letter but '1' leaves a clear bit.
            b.set_bit(x, y, rows[std::size_t(y)][std::size_t(x)] == '1');
        }
    }
    return b;
}

Picture picture_of(const gdi::Bitmap& b, const Palette& palette) {
    Picture rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            char letter = '?';
            // The search runs on after a match, in ascending letter order: if 'a' and 'b' are both
            // 0x000000, black reads as 'b'.
            for (const auto& [c, p] : palette) {
                if (p == b.pixel(x, y)) {
                    letter = c;
                }
            }
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}

Picture picture_of_mono(const gdi::Bitmap& b) {
    Picture rows;
    for (int y = 0; y < b.height(); ++y) {
        std::string row;
        for (int x = 0; x < b.width(); ++x) {
            row += b.bit(x, y) ? '1' : '0';
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace gdi_test
