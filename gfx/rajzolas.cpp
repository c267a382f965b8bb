// What every entity draws into the frame.
#include "model/rekordok.h"

namespace {

// The mask clears the picture's place to black (its 1 bits keep the scene,
// expanded to the frame's white background colour), then the picture, black
// where it is transparent, is ORed in.
void maszkosrajz(gdi::Context& grafkez, gdi::Context& kepkez, int x, int y, int w, int h,
                 gdi::Bitmap& kep, gdi::Bitmap& maszk) {
    kepkez.select(&maszk);
    gdi::bit_blt(grafkez, x, y, w, h, kepkez, 0, 0, gdi::Rop::srcand);
    kepkez.select(&kep);
    gdi::bit_blt(grafkez, x, y, w, h, kepkez, 0, 0, gdi::Rop::srcpaint);
}

// A 1-bit sprite expands to white for set bits and black for clear ones, so
// OR paints the set bits white and leaves the rest of the frame alone.
void vagyrajz(gdi::Context& grafkez, gdi::Context& kepkez, int x, int y, int w, int h,
              gdi::Bitmap& kep) {
    kepkez.select(&kep);
    gdi::bit_blt(grafkez, x, y, w, h, kepkez, 0, 0, gdi::Rop::srcpaint);
}

}  // namespace

void Robbanas::kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, gdi::Bitmap& kepe) const {
    vagyrajz(grafkez, kepkez, xhely, yhely, 15, 15, kepe);
}

void Ellenseg::kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                        gdi::Bitmap& alkep, gdi::Bitmap& kepmaszk) const {
    maszkosrajz(grafkez, kepkez, xh, yh, kepszel, kepmag, alkep, kepmaszk);
}

void Cucc::kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                    gdi::Bitmap& a_kepe, gdi::Bitmap& kepmaszk) const {
    maszkosrajz(grafkez, kepkez, xh, yh, kepszel, kepmag, a_kepe, kepmaszk);
}

void AknakKeppel::kirajzol(gdi::Context& grafkez, gdi::Context& kepkez, int kepszel, int kepmag,
                           gdi::Bitmap& aknakep, gdi::Bitmap& kepmaszk) const {
    maszkosrajz(grafkez, kepkez, xh, yh, kepszel, kepmag, aknakep, kepmaszk);
}

void JatekosUrhajoja::kirajzol(gdi::Context& grafkez, gdi::Context& kepkez,
                               gdi::Bitmap& kepe) const {
    vagyrajz(grafkez, kepkez, xhely, yhely, 30, 15, kepe);
}

// The default pen and brush: a black outline around a white line, reaching
// right of the shot's position whichever way it flies.
void JatUrhLov::kirajzol(gdi::Context& grafkez) const {
    gdi::rectangle(grafkez, xhely, yhely, xhely + 50, yhely + 3);
}

void Csillag::kirajzol(gdi::Context& grafkez) const {
    const gdi::ColorRef szine = szin == 0 ? 0xFFFFFF : 0x00FFFF;
    gdi::set_pixel(grafkez, xhely, yhely, szine);
    if (fajta == 0) {
        return;
    }
    gdi::set_pixel(grafkez, xhely - 1, yhely, szine);
    gdi::set_pixel(grafkez, xhely + 1, yhely, szine);
    gdi::set_pixel(grafkez, xhely, yhely - 1, szine);
    gdi::set_pixel(grafkez, xhely, yhely + 1, szine);
}
