#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/gdi/picture.h"

namespace {

using gdi::Bitmap;
using gdi::Context;
using gdi::Rop;
using gdi_test::Picture;

constexpr gdi::ColorRef key = 0xCC483F;  // red 63, green 72, blue 204

// k: the key colour; n: one step off it (blue 205); o: another opaque colour;
// '.': black, opaque as well; s: the scene beneath; w: white.
const gdi_test::Palette colours{{'k', 0x3F48CC}, {'n', 0x3F48CD}, {'o', 0x123456},
                                {'.', 0x000000}, {'s', 0x00AA00}, {'w', 0xFFFFFF}};

// The mask derivation exactly as the game runs it on this layer: a
// colour-to-1-bit copy with the key as the source's background colour, then
// the mask XORed back onto the image.
Bitmap derive_mask(Bitmap& image) {
    Bitmap mask = Bitmap::mono(image.width(), image.height());
    Context hdc_mem, hdc_mem2;
    hdc_mem.select(&image);
    hdc_mem2.select(&mask);
    hdc_mem.set_bk_color(key);
    gdi::bit_blt(hdc_mem2, 0, 0, image.width(), image.height(), hdc_mem, 0, 0, Rop::srccopy);
    gdi::bit_blt(hdc_mem, 0, 0, image.width(), image.height(), hdc_mem2, 0, 0, Rop::srcinvert);
    return mask;
}

TEST(Mask, KeyColourBecomesTransparentAndBlack) {
    Bitmap image = gdi_test::make_bitmap({"knok", ".kno"}, colours);
    const Bitmap mask = derive_mask(image);
    EXPECT_EQ(gdi_test::picture_of_mono(mask), (Picture{"1001", "0100"}));
    EXPECT_EQ(gdi_test::picture_of(image, colours), (Picture{".no.", "..no"}));
}

// The masked draw: the mask with AND into a fresh context's frame, then the
// image with OR. Key pixels show the scene; everything else, black included,
// shows the image.
TEST(Mask, MaskedDrawShowsTheSceneThroughKeyPixelsOnly) {
    Bitmap image = gdi_test::make_bitmap({"knok", ".kno"}, colours);
    Bitmap mask = derive_mask(image);
    Bitmap frame = gdi_test::make_bitmap({"ssssss", "ssssss", "ssssss"}, colours);
    Context grafkez, kepkez;
    grafkez.select(&frame);
    kepkez.select(&mask);
    gdi::bit_blt(grafkez, 1, 1, 4, 2, kepkez, 0, 0, Rop::srcand);
    kepkez.select(&image);
    gdi::bit_blt(grafkez, 1, 1, 4, 2, kepkez, 0, 0, Rop::srcpaint);
    EXPECT_EQ(gdi_test::picture_of(frame, colours), (Picture{"ssssss", "ssnoss", "s.snos"}));
}

// The ship and explosions: a set bit paints white whatever lies beneath, a
// clear bit leaves the frame as it is.
TEST(Mask, OrCopyOfASpritePaintsWhite) {
    const Bitmap sprite = gdi_test::make_mono({"101", "010"});
    Bitmap frame = gdi_test::make_bitmap({"soo", "kns"}, colours);
    Context grafkez, kepkez;
    grafkez.select(&frame);
    kepkez.select(const_cast<Bitmap*>(&sprite));
    gdi::bit_blt(grafkez, 0, 0, 3, 2, kepkez, 0, 0, Rop::srcpaint);
    EXPECT_EQ(gdi_test::picture_of(frame, colours), (Picture{"wow", "kws"}));
}

}  // namespace
