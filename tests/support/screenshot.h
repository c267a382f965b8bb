#pragma once
// A screenshot of a whole X screen, as ImageMagick's import writes it (a
// binary PPM): for the tests that look at what a real window shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row

    std::uint32_t pixel(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
    // How many pixels are `color`.
    int count(std::uint32_t color) const;
    // The longest run of `color` in row y, as [start, end).
    std::pair<int, int> longest_run(int y, std::uint32_t color) const;
};

// A binary PPM with 8-bit samples, from its bytes or from a file.
std::optional<Screenshot> parse_ppm(std::string_view data);
std::optional<Screenshot> read_ppm(const std::string& path);

}  // namespace testsupport
