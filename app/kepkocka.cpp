#include <span>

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
    cimszovegek(p.allapot, p.host, p.betuk, p.Memhdc);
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
    kijelzofazis(p.allapot, p.host, p.Memhdc);
}

void pass(Alkalmazas& p) {
    if (p.allapot.jatekallapota == 0) {
        cimpass(p);
    } else {
        jatekpass(p);
    }
}

// The pass draws into a recording that stands for the whole frame, which a
// new frame would give from black; the frame itself is left as it is.
void felvetel(Alkalmazas& p, gdi::Recording& felvett) {
    felvett.start(p.allapot.ablakszel, p.allapot.ablakmag);
    p.kepkezelo = gdi::Context{};
    p.Memhdc = gdi::Context{};
    p.Memhdc.record_into(&felvett);
    pass(p);
    p.Memhdc.record_into(nullptr);
}

void masolas(gdi::Context& grafikakezelo, gdi::Bitmap& kep, const gdi::Rect& d) {
    gdi::Context kepkezelo;
    kepkezelo.select(&kep);
    gdi::bit_blt(grafikakezelo, d.left, d.top, d.width(), d.height(), kepkezelo, d.left, d.top,
                 gdi::Rop::srccopy);
}

// The frame is kept from pass to pass and drawn again only where this pass
// draws otherwise than the one before. A window whose picture is the field's
// size is itself the kept frame, drawn in place; outside what changed it
// already shows the frame, when it holds the last one.
void megtartottkepkocka(Alkalmazas& p, const platform::PaintTarget& ablak) {
    felvetel(p, p.megtartott.next());
    gdi::Bitmap* ablakkep = ablak.context.bitmap();
    if (ablakkep != nullptr && ablakkep->width() == p.allapot.ablakszel &&
        ablakkep->height() == p.allapot.ablakmag) {
        if (!ablak.holds_last_frame) {
            p.megtartott.forget();
        }
        p.megtartott.draw(*ablakkep);
        return;
    }
    const std::span<const gdi::Rect> valtozott = p.megtartott.draw();
    gdi::Bitmap& kep = p.megtartott.frame();
    if (!ablak.holds_last_frame) {
        masolas(ablak.context, kep, {0, 0, kep.width(), kep.height()});
        return;
    }
    for (const gdi::Rect& d : valtozott) {
        masolas(ablak.context, kep, d);
    }
}

// The frame as the game always made it: the field's size, cleared, drawn,
// and copied whole.
void teljes(Alkalmazas& p, gdi::Context& grafikakezelo) {
    const Allapot& a = p.allapot;
    if (p.Membitmap.width() != a.ablakszel || p.Membitmap.height() != a.ablakmag) {
        p.Membitmap = gdi::Bitmap::color(a.ablakszel, a.ablakmag);
    } else {
        p.Membitmap.clear();
    }
    p.kepkezelo = gdi::Context{};
    p.Memhdc = gdi::Context{};
    p.Memhdc.select(&p.Membitmap);
    pass(p);
    masolas(grafikakezelo, p.Membitmap, {0, 0, a.ablakszel, a.ablakmag});
}

}  // namespace

void kepkocka(Alkalmazas& p) {
    const platform::PaintTarget ablak = p.host.begin_paint();
    if (ablak.recording != nullptr) {
        felvetel(p, *ablak.recording);
    } else if (p.teljeskepkocka) {
        teljes(p, ablak.context);
    } else {
        megtartottkepkocka(p, ablak);
    }
    p.host.end_paint();
}
