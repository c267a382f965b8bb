// Counts every allocation of the program, to show that steady drawing makes
// none.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/support/allocation_counter.h"

namespace {

// Leaves `title` selected in the frame and `image` in sprites, so each call selects its own
// bitmaps and fonts again.
void paint(gdi::Context& frame, gdi::Context& sprites, gdi::Bitmap& mask, gdi::Bitmap& image,
           const gdi::Font& title) {
    frame.bitmap()->clear();
    sprites.select(&mask);
    gdi::bit_blt(frame, 10, 10, 8, 8, sprites, 0, 0, gdi::Rop::srcand);
    sprites.select(&image);
    gdi::bit_blt(frame, 10, 10, 8, 8, sprites, 0, 0, gdi::Rop::srcpaint);
    gdi::set_pixel(frame, 3, 3, 0xFFFFFF);
    gdi::rectangle(frame, 100, 32, 200, 40);
    // Null brings back the system font after an earlier call left `title` selected; the cast
    // chooses the font overload of select.
    frame.select(static_cast<const gdi::Font*>(nullptr));
    for (const char* text : {"ÉLETEID:", "3", "PONTJAID:", "1250", "ÜZEMANYAG:"}) {
        gdi::text_out(frame, 4, 4, text);
        (void)gdi::text_extent(frame, text);
    }
    frame.select(&title);
    gdi::text_out(frame, 4, 60, "Nyomj le egy gombot a kezdéshez!");
}

// Bitmaps, font and contexts are made and one full paint is done before the count is first read,
// so the difference covers just the three repeated paints.
TEST(Allocation, SteadyDrawingAllocatesNothing) {
    gdi::Bitmap frame_bitmap = gdi::Bitmap::color(320, 200);
    gdi::Bitmap mask = gdi::Bitmap::mono(8, 8), image = gdi::Bitmap::color(8, 8);
    const gdi::FontHandle title = gdi::create_font({.height = 28, .face = "Asimov"});
    gdi::Context frame, sprites;
    frame.select(&frame_bitmap);
    paint(frame, sprites, mask, image, *title);  // fills the glyph caches

    const long before = allocation_count();
    for (int i = 0; i < 3; ++i) {
        paint(frame, sprites, mask, image, *title);
    }
    EXPECT_EQ(allocation_count() - before, 0);
}

}  // namespace
