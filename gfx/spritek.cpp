// The seven 1-bit sprites, each built once from its pixel table.
#include "gfx/kepek.h"
#include "gfx/pixelkepek.h"

namespace {

constexpr int sormagassag = 15;
constexpr gdi::ColorRef feher = 0xFFFFFF;
constexpr gdi::ColorRef langszin = 0x00F2FF;

// A 1-bit bitmap keeps no colour: SetPixel turns white and the flame's yellow
// alike into a set bit, so a flame cell looks like any lit one.
gdi::Bitmap spritekeszites(std::string_view tabla, int szel, bool tukrozott, gdi::ColorRef ketto) {
    gdi::Bitmap kep = gdi::Bitmap::mono(szel, sormagassag);
    gdi::Context dc;
    dc.select(&kep);
    for (int i = 0; i < szel * sormagassag; ++i) {
        const char cella = tabla[std::size_t(i)];
        if (cella == '0') {
            continue;
        }
        const int oszlop = tukrozott ? szel - 1 - i % szel : i % szel;
        gdi::set_pixel(dc, oszlop, i / szel, cella == '2' ? ketto : feher);
    }
    return kep;
}

gdi::Bitmap jaturhbalra1() {
    return spritekeszites(urhajokepe1, 30, true, feher);
}
gdi::Bitmap jaturhjobbra1() {
    return spritekeszites(urhajokepe1, 30, false, feher);
}
gdi::Bitmap jaturhbalra2() {
    return spritekeszites(urhajokepe2, 30, true, langszin);
}
gdi::Bitmap jaturhjobbra2() {
    return spritekeszites(urhajokepe2, 30, false, langszin);
}
gdi::Bitmap jaturhelolrol() {
    return spritekeszites(urhajokepeelolrol, 30, true, feher);
}
gdi::Bitmap robbkep1() {
    return spritekeszites(robbanaskep1, 15, false, feher);
}
gdi::Bitmap robbkep2() {
    return spritekeszites(robbanaskep2, 15, false, feher);
}

}  // namespace

void spritekepites(Kepek& kepek) {
    kepek.jaturhbalra1kep = jaturhbalra1();
    kepek.jaturhjobbra1kep = jaturhjobbra1();
    kepek.jaturhbalra2kep = jaturhbalra2();
    kepek.jaturhjobbra2kep = jaturhjobbra2();
    kepek.jaturhelolrolkep = jaturhelolrol();
    kepek.robb1kep = robbkep1();
    kepek.robb2kep = robbkep2();
}
