#pragma once
// What a screenshot of the whole screen shows of the game: where its ship
// is, and where a question's box stands. The desktop matrix asks these of
// every desktop, whatever the window manager put around the window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/rect.h"

namespace desktops {

struct Spot {
    int x = 0;
    int y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row after row

    std::uint32_t pixel(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// A binary PPM with 8-bit samples, as ImageMagick's import writes it.
std::optional<Screenshot> read_ppm(const std::string& path);

// The top-left corner of the ship, in any of its five views, wherever all of
// it is in sight: every lit pixel white or nearly, and around them the sky,
// not something white that it hides in.
std::optional<Spot> find_ship(const Screenshot& shot);

// The box of a question's title bar, when the box shows with its warning
// sign.
std::optional<platform::Rect> find_question(const Screenshot& shot);

}  // namespace desktops
