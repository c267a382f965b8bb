#pragma once
// A host's own words over the picture it presents: that the game is paused,
// what a replay is and where it stands. A line or two in a dark box,
// blended over what lies under it at an opacity the host chooses, so that it
// can fade; the frame the program drew is never touched.
#include <string>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/dialog/dialog.h"
#include "platform/gdi/gdi.h"

namespace dialog {

class Notice {
  public:
    // Where it stands on the client area: across its middle a quarter of
    // the way down, clear of the HUD along the top and of the ship's place
    // at the start; or in its bottom-left corner.
    enum class Place { middle, bottom_left };
    static constexpr int opaque = 256;

    explicit Notice(Place place) : place_(place) {}

    // Its lines, split at line breaks; none hides it.
    void set(std::string_view text);
    const std::string& text() const { return text_; }
    // Where it goes on a `width` x `height` client area; empty when hidden.
    Rect box(int width, int height);
    // Blends it into its box on `canvas`, at `opacity` from 0 (nothing) to
    // `opaque` (its text solid, its box nearly so).
    void draw(gdi::Bitmap& canvas, int opacity);

  private:
    void render(int scale);

    Place place_;
    std::string text_;
    int scale_ = 0;
    gdi::Bitmap drawn_;  // the box at its scale, drawn when its text or scale changes
    DialogFonts fonts_;
};

}  // namespace dialog
