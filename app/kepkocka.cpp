#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/ellensegek.h"
#include "game/loves.h"
#include "game/robbanasok.h"
#include "game/utkozesek.h"
#include "gfx/kijelzes.h"

namespace {

// A box of the frame costs its rows' start on top of its pixels, when it is
// blackened and when it is copied: boxes that lie this close go as one.
constexpr int dobozhatar = gdi::Damage::capacity;
constexpr int kozel = 256;

void cimpass(Alkalmazas& p) {
    csillagrobbanas(p.allapot, p.Memhdc);
    cimszovegek(p.allapot, p.betuk, p.Memhdc);
}

void jatekpass(Alkalmazas& p) {
    Jatek j{p.allapot, p.kepek, p.host};
    csillagfazis(p.allapot, p.Memhdc);
    lovedekfazis(j, p.Memhdc);
    cuccfazis(j, p.Memhdc, p.kepkezelo);
    ellensegfazis(j, p.Memhdc, p.kepkezelo);
    aknafazis(j, p.Memhdc, p.kepkezelo);
    if (p.allapot.urhajoletezik) {
        urhajofazis(j, p.Memhdc, p.kepkezelo);
    }
    robbanasfazis(j, p.Memhdc, p.kepkezelo);
    p.kepkezelo.select(static_cast<gdi::Bitmap*>(nullptr));
    kijelzofazis(p.allapot, p.Memhdc);
}

// The frame always has the field's size, and every pass starts it black: a
// new frame is; otherwise the boxes the previous pass drew are blackened,
// since nothing outside them is anything but black. Gives those boxes, which
// the window gets again too, and whether the frame is new.
bool kepkockakeszites(Alkalmazas& p, gdi::Damage& elozo) {
    const Allapot& a = p.allapot;
    elozo = p.Membitmap.take_damage();
    const bool uj = p.Membitmap.width() != a.ablakszel || p.Membitmap.height() != a.ablakmag;
    if (uj) {
        p.Membitmap = gdi::Bitmap::color(a.ablakszel, a.ablakmag);
        p.Membitmap.track_damage(gdi::Damage(dobozhatar, kozel));
    } else if (p.teljeskepkocka) {
        p.Membitmap.clear();
    } else {
        for (const gdi::Rect& doboz : elozo) {
            p.Membitmap.clear(doboz);
        }
    }
    p.kepkezelo = gdi::Context{};
    p.Memhdc = gdi::Context{};
    p.Memhdc.select(&p.Membitmap);
    return uj;
}

// Outside what the previous pass and this one drew, the window already shows
// this frame: black.
void masolas(Alkalmazas& p, gdi::Context& grafikakezelo, gdi::Damage valtozas, bool egesz) {
    if (egesz) {
        gdi::bit_blt(grafikakezelo, 0, 0, p.allapot.ablakszel, p.allapot.ablakmag, p.Memhdc, 0, 0,
                     gdi::Rop::srccopy);
        return;
    }
    valtozas.add(p.Membitmap.damage());
    for (const gdi::Rect& d : valtozas) {
        gdi::bit_blt(grafikakezelo, d.left, d.top, d.width(), d.height(), p.Memhdc, d.left, d.top,
                     gdi::Rop::srccopy);
    }
}

}  // namespace

void kepkocka(Alkalmazas& p) {
    const platform::PaintTarget ablak = p.host.begin_paint();
    gdi::Damage elozo;
    const bool uj = kepkockakeszites(p, elozo);
    if (p.allapot.jatekallapota == 0) {
        cimpass(p);
    } else {
        jatekpass(p);
    }
    masolas(p, ablak.context, elozo, uj || !ablak.holds_last_frame || p.teljeskepkocka);
    p.host.end_paint();
}
