#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/ellensegek.h"
#include "game/loves.h"
#include "game/robbanasok.h"
#include "game/utkozesek.h"
#include "gfx/kijelzes.h"

namespace {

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

// The frame always has the field's size; a paint clears it, which gives what
// a fresh frame would, and both contexts start with their defaults again.
void kepkockakeszites(Alkalmazas& p) {
    const Allapot& a = p.allapot;
    if (p.Membitmap.width() != a.ablakszel || p.Membitmap.height() != a.ablakmag) {
        p.Membitmap = gdi::Bitmap::color(a.ablakszel, a.ablakmag);
    } else {
        p.Membitmap.clear();
    }
    p.kepkezelo = gdi::Context{};
    p.Memhdc = gdi::Context{};
    p.Memhdc.select(&p.Membitmap);
}

}  // namespace

void kepkocka(Alkalmazas& p) {
    gdi::Context& grafikakezelo = p.host.begin_paint();
    kepkockakeszites(p);
    if (p.allapot.jatekallapota == 0) {
        cimpass(p);
    } else {
        jatekpass(p);
    }
    gdi::bit_blt(grafikakezelo, 0, 0, p.allapot.ablakszel, p.allapot.ablakmag, p.Memhdc, 0, 0,
                 gdi::Rop::srccopy);
    p.host.end_paint();
}
