#include "game/utkozesek.h"

#include "game/fajtak.h"
#include "game/repules.h"
#include "game/robbanasok.h"
#include "model/lista.h"
#include "sound/hangok.h"

namespace {

constexpr std::uint32_t feleslegpont = 5;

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
// of its picture, as the game always had it; against mines it is the whole.
Doboz kisdoboz(const JatekosUrhajoja& u) {
    return {u.xhely, u.yhely, 10, 10};
}

Doboz egeszdoboz(const JatekosUrhajoja& u) {
    return {u.xhely, u.yhely, 30, 15};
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
    torol(a.ellensegek, i);
    eletvesztes(j);
    if (const Ellensegleiras* f = fajtaleiras(e)) {
        hangotjatszik(j.host, f->hangja);
    }
}

// What cannot be used any more turns into points.
void cuccfelszedes(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const Cucc c = a.cuccok[i];
    if (const Cuccleiras* f = fajtaleiras(c)) {
        std::uint8_t& mennyi = a.*f->mihez;
        if (mennyi + f->mennyit > f->legfeljebb) {
            a.jatekospontjai += feleslegpont;
        } else {
            mennyi += f->mennyit;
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
        if (const Cuccleiras* f = fajtaleiras(c)) {
            c.kirajzol(Memhdc, kepkezelo, c.kepszel, c.kepmag, k.*f->kepe.kep, k.*f->kepe.maszk);
        }
    });
}

// After a hit the mine that moved into the freed place is drawn at once,
// untested, so no mine is missing from the frame. Only the first mine that
// the ship meets can hit it: the hit ends the ship, and drawing changes
// nothing that the test reads, so that mine is found before the walk.
void aknafazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    Kepek& k = j.kepek;
    std::size_t talalt = Racs::nincs;
    if (a.urhajoletezik) {
        a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
        talalt = a.aknaracs.elso(a.aknak, egeszdoboz(a.jatekos));
    }
    bejar(a.aknak, [&](std::size_t i) {
        if (i == talalt) {
            aknautkozes(j, i);
            a.aknaracs.torolve(i);
        }
        if (i < a.aknak.size()) {
            const AknakKeppel& m = a.aknak[i];
            m.kirajzol(Memhdc, kepkezelo, m.kepszel, m.kepmag, k.aknakkepe, k.aknakkepemaszk);
        }
    });
}

// The walk over the enemies goes on after a hit, with the same ship box, and
// the pickups are still collected in the pass in which the ship dies. The
// ship stays where it is and a hit changes no other box, so what the walks
// meet is found before them.
void urhajofazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    Allapot& a = j.a;
    a.jatekos.kirajzol(Memhdc, kepkezelo, urhajokep(a.jatekos, j.kepek));
    a.ellensegracs.igazit(a.ellensegek, a.ablakszel, a.ablakmag);
    talalatbejaras(a.ellensegracs.mind(a.ellensegek, kisdoboz(a.jatekos)),
                   [&](std::size_t i) { ellensegutkozes(j, i); });
    a.cuccracs.igazit(a.cuccok, a.ablakszel, a.ablakmag);
    talalatbejaras(a.cuccracs.mind(a.cuccok, kisdoboz(a.jatekos)),
                   [&](std::size_t i) { cuccfelszedes(j, i); });
}
