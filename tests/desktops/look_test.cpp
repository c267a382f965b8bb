// The matrix's eyes, on pictures that the game's and the dialog's own
// drawing make: the ship is found only where all of it shows, the question
// only where its box does.
#include "tests/desktops/look.h"

#include <gtest/gtest.h>

#include "gfx/kepek.h"
#include "model/rekordok.h"
#include "platform/dialog/dialog.h"

namespace {

// The screen is just large enough for the edge cases: a ship of 30 by 15 at (290, 185) ends
// exactly at 320 and 200.
constexpr int screen_width = 320;
constexpr int screen_height = 200;

// Copies the bitmap row by row from the top left. The top byte is masked off because find_question
// compares whole pixels with its colours.
desktops::Screenshot screenshot_of(const gdi::Bitmap& b) {
    desktops::Screenshot shot{b.width(), b.height(), {}};
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            shot.pixels.push_back(b.pixel(x, y) & 0xFFFFFFu);
        }
    }
    return shot;
}

// A screen with a context drawing on it. The bitmap is declared first, so it exists before the
// context selects it and outlives the context.
struct Scene {
    gdi::Bitmap screen = gdi::Bitmap::color(screen_width, screen_height);
    gdi::Context dc;
    Scene() { dc.select(&screen); }

    // Pen and brush get the same colour, or the rectangle's outline would differ from its inside.
    void fill(const platform::Rect& r, gdi::ColorRef color) {
        dc.set_brush_color(color);
        dc.set_pen_color(color);
        gdi::rectangle(dc, r.left, r.top, r.right, r.bottom);
    }
};

// One ship on the screen, perhaps with something over or behind it. The view is a pointer to a
// member of Kepek, so the table can name pictures before a ship is drawn; an empty other means the
// ship is alone.
struct ShipCase {
    const char* what;
    int x, y;
    gdi::Bitmap Kepek::*view;
    platform::Rect other;  // something else on the screen, in this colour
    gdi::ColorRef other_color;
    bool over;  // drawn after the ship, else before it
    bool found;
};

TEST(DesktopLook, FindsTheShipOnlyWhereAllOfItShows) {
    Kepek kepek;
    spritekepites(kepek);
    // The star is at column 29 of the ship's top row, as 50 + 29 = 79, and one white pixel stays
    // within the tenth of the unlit ones that find_ship tolerates. The white box covers the whole
    // ship and turns all of them white. The panel hides only row 199, the ship's last, as 185 + 14
    // = 199. At x = 300 the ship would end at 330, and the search stops at 290.
    const ShipCase cases[] = {
        {"facing right", 50, 40, &Kepek::jaturhjobbra1kep, {}, 0, false, true},
        {"with its flame", 51, 41, &Kepek::jaturhjobbra2kep, {}, 0, false, true},
        {"facing left", 200, 150, &Kepek::jaturhbalra1kep, {}, 0, false, true},
        {"facing left with its flame", 0, 0, &Kepek::jaturhbalra2kep, {}, 0, false, true},
        {"from the front", 290, 185, &Kepek::jaturhelolrolkep, {}, 0, false, true},
        {"a star behind it",
         50,
         40,
         &Kepek::jaturhjobbra1kep,
         {79, 40, 80, 41},
         0xFFFFFF,
         false,
         true},
        {"its last row under a panel",
         50,
         185,
         &Kepek::jaturhjobbra1kep,
         {0, 199, 320, 200},
         0x303030,
         true,
         false},
        {"its tip beyond the screen", 300, 40, &Kepek::jaturhjobbra1kep, {}, 0, false, false},
        {"on a white box",
         50,
         40,
         &Kepek::jaturhjobbra1kep,
         {40, 30, 100, 70},
         0xFFFFFF,
         false,
         false},
    };
    for (const ShipCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        gdi::Context sprite;
        const JatekosUrhajoja ship(c.x, c.y);
        // What lies behind goes on first, because the ship is combined with the pixels already
        // there.
        if (!c.other.empty() && !c.over) {
            scene.fill(c.other, c.other_color);
        }
        ship.kirajzol(scene.dc, sprite, kepek.*c.view);
        if (!c.other.empty() && c.over) {
            // Drawn over it as a shadow darkens: what was black stays black.
            gdi::Bitmap over = gdi::Bitmap::color(c.other.width(), c.other.height());
            gdi::Context with;
            with.select(&over);
            with.set_brush_color(c.other_color);
            with.set_pen_color(c.other_color);
            gdi::rectangle(with, 0, 0, c.other.width(), c.other.height());
            // AND turns a lit white pixel into 0x303030, far below the 0xC0 a channel needs to
            // count as white, so the ship is no longer found.
            gdi::bit_blt(scene.dc, c.other.left, c.other.top, c.other.width(), c.other.height(),
                         with, 0, 0, gdi::Rop::srcand);
        }
        const auto found = desktops::find_ship(screenshot_of(scene.screen));
        ASSERT_EQ(found.has_value(), c.found);
        if (found) {
            // The search returns the first match from the top left, so a false match above the
            // ship would show as a wrong corner.
            EXPECT_EQ(*found, (desktops::Spot{c.x, c.y}));
        }
    }
}

TEST(DesktopLook, FindsTheQuestionsTitleBarWhereItsBoxShows) {
    const loop::Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    dialog::DialogFonts fonts;
    Scene scene;
    // An empty screen comes first, to show that the later find is due to the box alone.
    EXPECT_FALSE(desktops::find_question(screenshot_of(scene.screen)));
    const dialog::DialogLayout layout =
        dialog::layout_dialog(question, fonts, screen_width, screen_height, 0);
    dialog::draw_dialog(scene.dc, question, layout, fonts);
    const auto bar = desktops::find_question(screenshot_of(scene.screen));
    ASSERT_TRUE(bar);
    // The two checks hold the bar from both sides: it covers the whole caption, and no pixel of
    // the caption's blue outside the frame has widened it.
    EXPECT_TRUE(layout.frame.contains(*bar));
    EXPECT_TRUE(bar->contains(layout.caption));
}

}  // namespace
