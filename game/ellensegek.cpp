#include "game/ellensegek.h"

#include <iterator>

#include "game/fajtak.h"
#include "model/lista.h"

namespace {

constexpr int animacioido = 50;

// The height keeps the whole image inside the field; an image not shorter
// than the field comes in at the top.
std::int32_t kezdomagassag(Allapot& a, std::int32_t h) {
    return helyhuzas(a.veletlen, a.ablakmag - h);
}

}  // namespace

// Draws in a fixed order: the chance, the kind, the side, the height; a stop
// draws nothing more. A kind drawn beyond the table's makes nothing.
void ellenseggyartas(Jatek& j) {
    Allapot& a = j.a;
    if (a.veletlen.rand() % 8 != 1) {
        return;
    }
    const int fajta = a.veletlen.rand() % 5;
    if (fajta >= int(std::size(ellensegfajtak))) {
        return;
    }
    const Kepmeret meret = merete(j.kepek, ellensegfajtak[fajta]);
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
const Kepespar& mutatottkep(const Ellenseg& e, const Ellensegleiras& f) {
    return f.animalt() && e.alkepe == 1 ? f.masodikkep : f.elsokep;
}

}  // namespace

// An enemy of a kind that the game never makes stays as it is, unseen.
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
        const Ellensegleiras* f = fajtaleiras(e);
        if (f == nullptr) {
            return;
        }
        mozgas(e, f->sebessege);
        if (f->aknarako) {
            aknarakas(j, e, i);
        }
        if (f->animalt()) {
            animacio(e);
        }
        const Kepespar& kep = mutatottkep(e, *f);
        e.kirajzol(Memhdc, kepkezelo, e.kepszel, e.kepmag, k.*kep.kep, k.*kep.maszk);
    });
}
