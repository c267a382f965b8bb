#include "tests/desktops/look.h"

#include <array>
#include <string_view>

#include "gfx/pixelkepek.h"

namespace desktops {

namespace {

constexpr int ship_width = 30;
constexpr int ship_height = 15;
// The question's own colours: its title bar and its warning sign.
constexpr std::uint32_t caption_blue = 0x005499;
constexpr std::uint32_t sign_amber = 0xFFC800;

struct View {
    std::array<bool, ship_width * ship_height> lit{};
};

View view(std::string_view table, bool mirrored) {
    View v;
    for (int i = 0; i < ship_width * ship_height; ++i) {
        const int column = mirrored ? ship_width - 1 - i % ship_width : i % ship_width;
        v.lit[std::size_t(i / ship_width * ship_width + column)] = table[std::size_t(i)] != '0';
    }
    return v;
}

// The ship's pictures as the game builds them: each side view both ways, and
// the front view.
const std::array<View, 5>& views() {
    static const std::array<View, 5> all = {
        view(urhajokepe1, false), view(urhajokepe1, true),       view(urhajokepe2, false),
        view(urhajokepe2, true),  view(urhajokepeelolrol, true),
    };
    return all;
}

// White, or nearly: a compositor may lay a panel's faint shadow over the
// window's edge.
bool light(std::uint32_t p) {
    return (p >> 16 & 0xFF) >= 0xC0 && (p >> 8 & 0xFF) >= 0xC0 && (p & 0xFF) >= 0xC0;
}

// The ship is drawn over the sky by OR: its lit pixels are white whatever
// lay there. A star may show through its unlit ones, a white area never
// would have them all.
bool ship_at(const Screenshot& shot, int x, int y, const View& v) {
    int white_unlit = 0;
    int unlit = 0;
    for (int row = 0; row < ship_height; ++row) {
        for (int column = 0; column < ship_width; ++column) {
            const bool is_white = light(shot.pixel(x + column, y + row));
            if (v.lit[std::size_t(row * ship_width + column)]) {
                if (!is_white) {
                    return false;
                }
            } else {
                ++unlit;
                white_unlit += is_white;
            }
        }
    }
    return white_unlit * 10 <= unlit;
}

}  // namespace

std::optional<Spot> find_ship(const Screenshot& shot) {
    for (int y = 0; y + ship_height <= shot.height; ++y) {
        for (int x = 0; x + ship_width <= shot.width; ++x) {
            for (const View& v : views()) {
                if (ship_at(shot, x, y, v)) {
                    return Spot{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<platform::Rect> find_question(const Screenshot& shot) {
    platform::Rect bar{shot.width, shot.height, 0, 0};
    int blue = 0;
    int amber = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t p = shot.pixel(x, y);
            amber += p == sign_amber;
            if (p == caption_blue) {
                ++blue;
                bar = {std::min(bar.left, x), std::min(bar.top, y), std::max(bar.right, x + 1),
                       std::max(bar.bottom, y + 1)};
            }
        }
    }
    if (blue < 1000 || amber < 100) {
        return std::nullopt;
    }
    return bar;
}

}  // namespace desktops
