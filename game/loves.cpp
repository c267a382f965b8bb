/*
 * Turns a key press into a shot and, once per pass, moves, tests and draws the shots in flight.
 * Firing only appends to the shot list; the pass does the rest. It brings the mine and enemy grids
 * in line with their lists first, then tries each shot against mines before enemies, so one shot
 * destroys at most one target.
 */
#include "game/loves.h"

#include "game/fajtak.h"
#include "game/robbanasok.h"
#include "model/lista.h"
#include "sound/hangok.h"

void loves(Jatek& j) {
    Allapot& a = j.a;
    // Sub-image 0 is the front view in mid-turn, when the ship cannot fire.
    if (!a.urhajoletezik || a.jatekos.alkepe == 0) {
        return;
    }
    hangotjatszik(j.host, loveshang);
    if (a.jatekos.iranya == 0) {
        a.jatlovedekei.emplace_back(a.jatekos.xhely + 30, a.jatekos.yhely + 10, 0);
    } else {
        a.jatlovedekei.emplace_back(a.jatekos.xhely - 30, a.jatekos.yhely + 10, a.jatekos.iranya);
    }
}

namespace {

// Less than the hit box's width, so successive boxes overlap and skip nothing: from x 100 to 110,
// then 108 to 118.
constexpr std::int32_t lovedekseb = 8;
constexpr std::int32_t talalatdoboz = 10;  // the hit box is the bar's left 10 x 10

Doboz talalatdoboza(const JatUrhLov& l) {
    return {l.xhely, l.yhely, talalatdoboz, talalatdoboz};
}

// The first mine in list order that the shot meets is destroyed.
bool aknatalalat(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const std::size_t m = a.aknaracs.elso(a.aknak, talalatdoboza(a.jatlovedekei[i]));
    if (m == Racs::nincs) {
        return false;
    }
    const AknakKeppel akna = a.aknak[m];
    torol(a.jatlovedekei, i);
    a.jatekospontjai += aknapontertek;
    robbanassorozat(a, akna.xh, akna.yh, akna.kepszel, akna.kepmag);
    torol(a.aknak, m);
    // Later shots in this pass query the same grid, so it must hear of each removal.
    a.aknaracs.torolve(m);
    hangotjatszik(j.host, utkozeshang);
    return true;
}

// The drop's chance is drawn after the sound has been started.
void zsakmany(Jatek& j, const Ellenseg& e, const Cuccleiras& cucc) {
    if (j.a.veletlen.rand() % 5 == 1) {
        const Kepmeret meret = merete(j.kepek, cucc);
        j.a.cuccok.emplace_back(e.xh, e.yh, std::uint8_t(cucc.fajta), e.iranya, meret.bmWidth,
                                meret.bmHeight);
    }
}

// The first enemy in list order that the shot meets is destroyed.
bool ellensegtalalat(Jatek& j, std::size_t i) {
    Allapot& a = j.a;
    const std::size_t k = a.ellensegracs.elso(a.ellensegek, talalatdoboza(a.jatlovedekei[i]));
    if (k == Racs::nincs) {
        return false;
    }
    const Ellenseg e = a.ellensegek[k];
    torol(a.jatlovedekei, i);
    robbanassorozat(a, e.xh, e.yh, e.kepszel, e.kepmag);
    // An enemy without a kind description still explodes and scores, but makes no sound and drops
    // nothing.
    if (const Ellensegleiras* f = fajtaleiras(e)) {
        hangotjatszik(j.host, f->hangja);
        zsakmany(j, e, leiras(f->zsakmanya));
    }
    a.jatekospontjai += e.pontoter;
    torol(a.ellensegek, k);
    a.ellensegracs.torolve(k);
    return true;
}

}  // namespace

void lovedekfazis(Jatek& j, gdi::Context& Memhdc) {
    Allapot& a = j.a;
    a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
    a.ellensegracs.igazit(a.ellensegek, a.ablakszel, a.ablakmag);
    bejar(a.jatlovedekei, [&](std::size_t i) {
        JatUrhLov& l = a.jatlovedekei[i];
        // Tested before the step: a shot fired left from x 20 starts at -10 and goes unmoved and
        // untested.
        if (l.xhely <= 0 || l.xhely > a.ablakszel) {
            torol(a.jatlovedekei, i);
            return;
        }
        bool utkozott = false;
        l.xhely += l.iranya == 0 ? lovedekseb : -lovedekseb;
        utkozott = aknatalalat(j, i);
        // A mine hit has already removed shot i, so neither the enemy test nor the drawing may use
        // that index.
        if (!utkozott) {
            utkozott = ellensegtalalat(j, i);
        }
        if (!utkozott) {
            a.jatlovedekei[i].kirajzol(Memhdc);
        }
    });
}
