// desktop_look ship|question SCREENSHOT.ppm: where the ship, or the
// question's title bar, shows on a screenshot of the whole screen; exit 1
// when it does not show.
#include <iostream>
#include <string_view>

#include "tests/desktops/look.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: desktop_look ship|question SCREENSHOT.ppm\n";
        return 2;
    }
    const std::string_view what = argv[1];
    const auto shot = testsupport::read_ppm(argv[2]);
    if (!shot) {
        std::cerr << "desktop_look: " << argv[2] << " is no binary PPM\n";
        return 2;
    }
    if (what == "ship") {
        const auto ship = desktops::find_ship(*shot);
        if (!ship) {
            return 1;
        }
        std::cout << ship->x << " " << ship->y << "\n";
        return 0;
    }
    if (what == "question") {
        const auto bar = desktops::find_question(*shot);
        if (!bar) {
            return 1;
        }
        std::cout << bar->left << " " << bar->top << " " << bar->right << " " << bar->bottom
                  << "\n";
        return 0;
    }
    std::cerr << "desktop_look: asked for " << what << ", not ship or question\n";
    return 2;
}
