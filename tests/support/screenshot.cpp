/*
 * Turns the bytes of a binary PPM into a Screenshot and answers questions about its colours.
 * read_ppm loads a whole file and hands it to parse_ppm, which checks the header before it sizes
 * any buffer. A file that cannot be opened and data that cannot be parsed both come back as
 * nullopt.
 */
#include "tests/support/screenshot.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

int Screenshot::count(std::uint32_t color) const {
    return int(std::count(pixels.begin(), pixels.end(), color));
}

// The first of equally long runs wins, and {0, 0} means no match. With width 6 and matches at 1, 2
// and 4, the result is {1, 3}.
std::pair<int, int> Screenshot::longest_run(int y, std::uint32_t color) const {
    std::pair<int, int> best{0, 0};
    for (int x = 0; x < width;) {
        int end = x;
        while (end < width && pixel(end, y) == color) {
            ++end;
        }
        if (end - x > best.second - best.first) {
            best = {x, end};
        }
        // The pixel at end is already known not to match, so the search resumes after it.
        x = end + 1;
    }
    return best;
}

std::optional<Screenshot> parse_ppm(std::string_view data) {
    std::istringstream in{std::string(data)};
    std::string magic;
    int max = 0;
    Screenshot shot;
    if (!(in >> magic >> shot.width >> shot.height >> max) || magic != "P6" || max != 255 ||
        shot.width <= 0 || shot.height <= 0 || shot.width > 16384 || shot.height > 16384) {
        return std::nullopt;
    }
    // Exactly one whitespace byte ends the header; skipping more could swallow samples that happen
    // to equal whitespace.
    in.get();
    std::vector<unsigned char> rgb(std::size_t(shot.width) * std::size_t(shot.height) * 3);
    if (!in.read(reinterpret_cast<char*>(rgb.data()), std::streamsize(rgb.size()))) {
        return std::nullopt;
    }
    shot.pixels.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        shot.pixels[i] =
            std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    }
    return shot;
}

std::optional<Screenshot> read_ppm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return parse_ppm(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace testsupport
