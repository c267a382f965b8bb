#include <algorithm>
#include <span>
#include <utility>

#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/ellensegek.h"
#include "game/loves.h"
#include "game/robbanasok.h"
#include "game/utkozesek.h"
#include "gfx/kijelzes.h"

namespace {

// The boxes one pass notes; one that draws more gets a single box around it
// all, which is then about the whole frame anyway.
constexpr int dobozhatar = 512;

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
// new frame is; otherwise the boxes that the previous pass drew are
// blackened, since nothing outside them is anything but black. Gives whether
// the frame is new.
bool kepkockakeszites(Alkalmazas& p) {
    const Allapot& a = p.allapot;
    std::swap(p.elozorajz, p.Membitmap.damage());
    p.Membitmap.damage().clear();
    const bool uj = p.Membitmap.width() != a.ablakszel || p.Membitmap.height() != a.ablakmag;
    if (uj) {
        p.Membitmap = gdi::Bitmap::color(a.ablakszel, a.ablakmag);
        p.Membitmap.track_damage(dobozhatar);
        p.elozorajz = gdi::Damage(dobozhatar);
    } else if (p.teljeskepkocka) {
        p.Membitmap.clear();
    } else {
        for (const gdi::Rect& doboz : p.elozorajz) {
            p.Membitmap.clear(doboz);
        }
    }
    p.kepkezelo = gdi::Context{};
    p.Memhdc = gdi::Context{};
    p.Memhdc.select(&p.Membitmap);
    return uj;
}

void dobozmasolas(Alkalmazas& p, gdi::Context& grafikakezelo, const gdi::Rect& d) {
    gdi::bit_blt(grafikakezelo, d.left, d.top, d.width(), d.height(), p.Memhdc, d.left, d.top,
                 gdi::Rop::srccopy);
}

// Outside what the previous pass and this one drew, the window already shows
// this frame: black. A pass draws mostly what the one before drew, in the
// same order and a little moved, so a box and the one in its place before go
// as one where that copies less.
void masolas(Alkalmazas& p, gdi::Context& grafikakezelo, bool egesz) {
    if (egesz) {
        gdi::bit_blt(grafikakezelo, 0, 0, p.allapot.ablakszel, p.allapot.ablakmag, p.Memhdc, 0, 0,
                     gdi::Rop::srccopy);
        return;
    }
    const std::span<const gdi::Rect> elozo = p.elozorajz.boxes();
    const std::span<const gdi::Rect> most = p.Membitmap.damage().boxes();
    for (std::size_t i = 0; i < std::max(elozo.size(), most.size()); ++i) {
        if (i >= elozo.size() || i >= most.size()) {
            dobozmasolas(p, grafikakezelo, i < most.size() ? most[i] : elozo[i]);
            continue;
        }
        const gdi::Rect egyutt = platform::bounding_box(elozo[i], most[i]);
        if (platform::area(egyutt) <= platform::area(elozo[i]) + platform::area(most[i])) {
            dobozmasolas(p, grafikakezelo, egyutt);
        } else {
            dobozmasolas(p, grafikakezelo, elozo[i]);
            dobozmasolas(p, grafikakezelo, most[i]);
        }
    }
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

}  // namespace

void kepkocka(Alkalmazas& p) {
    const platform::PaintTarget ablak = p.host.begin_paint();
    if (ablak.recording != nullptr) {
        felvetel(p, *ablak.recording);
    } else {
        const bool uj = kepkockakeszites(p);
        pass(p);
        masolas(p, ablak.context, uj || !ablak.holds_last_frame || p.teljeskepkocka);
    }
    p.host.end_paint();
}
