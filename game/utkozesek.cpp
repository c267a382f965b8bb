#include "game/utkozesek.h"

#include "game/repules.h"
#include "game/robbanasok.h"
#include "model/lista.h"
#include "sound/hangok.h"

namespace {

constexpr std::uint8_t eletkorlat = 254;
constexpr std::uint8_t tankmeret = 100;

// A second enemy in the same walk may find the lives already at 0. Counting
// below 0 would wrap to 255 and skip the game-over question, so the count
// stays at 0.
void eletvesztes(Jatek& j) {
    if (j.a.jatekoseletei > 0) {
        j.a.jatekoseletei -= 1;
    }
    j.host.set_timer(jatekosvisszater, jatekosvisszaterperiodus);
}

// Only a mine surrounds the ship with explosions; an enemy explodes alone.
void urhajorobbanas(Allapot& a) {
    const std::int32_t x = a.jatekos.xhely;
    const std::int32_t y = a.jatekos.yhely;
    a.robbanasok.emplace_back(x - 7, y - 7, a.veletlen);
    a.robbanasok.emplace_back(x + 37, y - 7, a.veletlen);
    a.robbanasok.emplace_back(x + 15, y + 15, a.veletlen);
    a.robbanasok.emplace_back(x - 7, y + 22, a.veletlen);
    a.robbanasok.emplace_back(x + 37, y + 22, a.veletlen);
}

// The ship's box against enemies and pickups is only the top-left 10 x 10
// of its picture, as the game always had it.
bool urhajohozer(const Allapot& a, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return atfedes(a.jatekos.xhely, a.jatekos.yhely, 10, 10, x, y, w, h);
}

bool aknahozer(const Allapot& a, const AknakKeppel& m) {
    return atfedes(a.jatekos.xhely, a.jatekos.yhely, 30, 15, m.xh, m.yh, m.kepszel, m.kepmag);
}

void aknautkozes(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const AknakKeppel m = a.aknak[i];
    urhajorobbanas(a);
    a.urhajoletezik = false;
    robbanassorozat(a, m.xh, m.yh, m.kepszel, m.kepmag);
    torol(a.aknak, i);
    eletvesztes(j);
    hangotjatszik(j.host, utkozeshang);
}

void ellensegutkozes(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const Ellenseg e = a.ellensegek[i];
    a.urhajoletezik = false;
    robbanassorozat(a, e.xh, e.yh, e.kepszel, e.kepmag);
    const std::uint8_t fajta = e.fajta;
    torol(a.ellensegek, i);
    eletvesztes(j);
    if (fajta == 0 || fajta == 1) {
        hangotjatszik(j.host, utkozeshang);
    } else if (fajta == 2) {
        hangotjatszik(j.host, placcshang);
    }
}

// What cannot be used any more turns into 5 points.
void felvetel(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const Cucc c = a.cuccok[i];
    if (c.fajta == 0) {
        if (a.jatekoseletei + 1 > eletkorlat) {
            a.jatekospontjai += 5;
        } else {
            a.jatekoseletei += 1;
        }
    } else if (c.fajta == 1) {
        if (a.jatuzemanyaga + 10 > tankmeret) {
            a.jatekospontjai += 5;
        } else {
            a.jatuzemanyaga += 10;
        }
    }
    hangotjatszik(j.host, felveszhang);
    torol(a.cuccok, i);
}

}  // namespace

void cuccfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    Kepek& k = j.kepek;
    bejar(a.cuccok, [&](std::size_t i) {
        Cucc& c = a.cuccok[i];
        c.xh += c.iranya == 0 ? 2 : -2;
        if (c.xh + c.kepszel <= 0 || c.xh > a.ablakszel) {
            torol(a.cuccok, i);
            return;
        }
        if (c.fajta == 0) {
            c.kirajzol(Memhdc, kepkezelo, c.kepszel, c.kepmag, k.eletkepe, k.eletkepemaszk);
        } else if (c.fajta == 1) {
            c.kirajzol(Memhdc, kepkezelo, c.kepszel, c.kepmag, k.uatartkepe, k.uatartkepemaszk);
        }
    });
}

// After a hit the mine that moved into the freed place is drawn at once,
// untested, so no mine is missing from the frame.
void aknafazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    Kepek& k = j.kepek;
    bejar(a.aknak, [&](std::size_t i) {
        if (a.urhajoletezik && aknahozer(a, a.aknak[i])) {
            aknautkozes(j, i);
        }
        if (i < a.aknak.size()) {
            const AknakKeppel& m = a.aknak[i];
            m.kirajzol(Memhdc, kepkezelo, m.kepszel, m.kepmag, k.aknakkepe, k.aknakkepemaszk);
        }
    });
}

// The walk over the enemies goes on after a hit, with the same ship box, and
// the pickups are still collected in the pass in which the ship dies.
void urhajofazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    a.jatekos.kirajzol(Memhdc, kepkezelo, urhajokep(a.jatekos, j.kepek));
    bejar(a.ellensegek, [&](std::size_t i) {
        const Ellenseg& e = a.ellensegek[i];
        if (urhajohozer(a, e.xh, e.yh, e.kepszel, e.kepmag)) {
            ellensegutkozes(j, i);
        }
    });
    bejar(a.cuccok, [&](std::size_t i) {
        const Cucc& c = a.cuccok[i];
        if (urhajohozer(a, c.xh, c.yh, c.kepszel, c.kepmag)) {
            felvetel(j, i);
        }
    });
}
