#pragma once
// What a screenshot of the whole screen shows of the game: where its ship
// is, and where a question's box stands. The desktop matrix asks these of
// every desktop, whatever the window manager put around the window.
#include <optional>

#include "platform/base/rect.h"
#include "tests/support/screenshot.h"

namespace desktops {

struct Spot {
    int x = 0;
    int y = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

using testsupport::Screenshot;

// The top-left corner of the ship, in any of its five views, wherever all of
// it is in sight: every lit pixel white or nearly, and around them the sky,
// not something white that it hides in.
std::optional<Spot> find_ship(const Screenshot& shot);

// The box of a question's title bar, when the box shows with its warning
// sign.
std::optional<platform::Rect> find_question(const Screenshot& shot);

}  // namespace desktops
