#include "game/ellensegek.h"

#include "model/lista.h"

namespace {

constexpr int animacioido = 50;

// Each kind's first image, whose size is the enemy's for every sub-image.
constexpr gdi::Bitmap Kepek::*elsokepek[] = {&Kepek::ufokepe, &Kepek::aknasufokepe1,
                                             &Kepek::meduzakepe1};

// The height keeps the whole image inside the field; an image not shorter
// than the field comes in at the top.
std::int32_t kezdomagassag(Allapot& a, std::int32_t h) {
    return helyhuzas(a.veletlen, a.ablakmag - h);
}

}  // namespace

// Draws in a fixed order: the chance, the kind, the side, the height; a stop
// draws nothing more.
void ellenseggyartas(Jatek& j) {
    Allapot& a = j.a;
    if (a.veletlen.rand() % 8 != 1) {
        return;
    }
    const int fajta = a.veletlen.rand() % 5;
    if (fajta > 2) {
        return;
    }
    const Kepmeret meret = kepmeret(j.kepek.*elsokepek[fajta]);
    const std::int32_t w = meret.bmWidth;
    const std::int32_t h = meret.bmHeight;
    std::uint8_t irany = 1;
    std::int32_t x = a.ablakszel + w;  // a full image width beyond the right edge
    if (a.veletlen.rand() % 2 == 1) {
        irany = 0;
        x = -w;
    }
    const std::int32_t y = kezdomagassag(a, h);
    a.ellensegek.emplace_back(x, y, std::uint8_t(fajta), irany, w, h);
}

// The enemies move in the very phase that asks, and they are few: they are
// walked. The mines pile up, and their grid answers.
bool uresezahely(const Allapot& a, int xhely, int yhely, int index, int aknasz, int aknam) {
    const Doboz hely{xhely, yhely, aknasz, aknam};
    for (std::size_t i = 0; i < a.ellensegek.size(); ++i) {
        if (int(i) != index && atfedes(hely, doboza(a.ellensegek[i]))) {
            return false;
        }
    }
    return !a.aknaracs.van(a.aknak, hely);
}

namespace {

// Only 0 moves right; every other direction moves left.
void mozgas(Ellenseg& e, std::int32_t sebesseg) {
    if (e.iranya == 0) {
        e.xh += sebesseg;
    } else {
        e.xh -= sebesseg;
    }
}

// The pass that brings the counter to 0 already shows the other image.
void animacio(Ellenseg& e) {
    e.alkepvaltido -= 1;
    if (e.alkepvaltido == 0) {
        e.alkepvaltido = animacioido;
        e.alkepe = e.alkepe == 1 ? 2 : 1;
    }
}

// The mine hangs from the layer's bottom with its left side on the layer's
// centre line; there is no test against the bottom of the field.
void aknarakas(Jatek& j, const Ellenseg& e, std::size_t i) {
    Allapot& a = j.a;
    const Kepmeret bitmapkep = kepmeret(j.kepek.aknakkepe);
    const std::int32_t x = e.xh + e.kepszel / 2;
    const std::int32_t y = e.yh + e.kepmag;
    if (e.xh > 1 && e.xh + e.kepszel < a.ablakszel && a.veletlen.rand() % 100 == 1 &&
        uresezahely(a, x, y, int(i), bitmapkep.bmWidth, bitmapkep.bmHeight)) {
        a.aknak.emplace_back(x, y, bitmapkep.bmWidth, bitmapkep.bmHeight);
        a.aknaracs.hozzaadva(doboza(a.aknak.back()));
    }
}

bool elhagyta(const Allapot& a, const Ellenseg& e) {
    return (e.iranya == 1 && e.xh + e.kepszel <= 0) || (e.iranya == 0 && e.xh > a.ablakszel);
}

// An animated kind shows its second image while `alkepe` is 1.
void animaltrajz(const Ellenseg& e, gdi::Context& Memhdc, gdi::Context& kepkezelo,
                 gdi::Bitmap& elso, gdi::Bitmap& elsomaszk, gdi::Bitmap& masodik,
                 gdi::Bitmap& masodikmaszk) {
    if (e.alkepe == 1) {
        e.kirajzol(Memhdc, kepkezelo, e.kepszel, e.kepmag, masodik, masodikmaszk);
    } else {
        e.kirajzol(Memhdc, kepkezelo, e.kepszel, e.kepmag, elso, elsomaszk);
    }
}

}  // namespace

void ellensegfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    Kepek& k = j.kepek;
    a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
    bejar(a.ellensegek, [&](std::size_t i) {
        Ellenseg& e = a.ellensegek[i];
        if (elhagyta(a, e)) {
            torol(a.ellensegek, i);
            return;
        }
        switch (e.fajta) {
            case 0:
                mozgas(e, 4);
                e.kirajzol(Memhdc, kepkezelo, e.kepszel, e.kepmag, k.ufokepe, k.ufokepemaszk);
                break;
            case 1:
                mozgas(e, 2);
                aknarakas(j, e, i);
                animacio(e);
                animaltrajz(e, Memhdc, kepkezelo, k.aknasufokepe1, k.aknasufokepemaszk1,
                            k.aknasufokepe2, k.aknasufokepemaszk2);
                break;
            case 2:
                mozgas(e, 2);
                animacio(e);
                animaltrajz(e, Memhdc, kepkezelo, k.meduzakepe1, k.meduzakepemaszk1, k.meduzakepe2,
                            k.meduzakepemaszk2);
                break;
            default:
                break;
        }
    });
}
