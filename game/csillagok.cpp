#include "game/csillagok.h"

void kozepretoltes(Allapot& a) {
    for (int i = 0; i < csillagszam; ++i) {
        a.csillagok.emplace_back(a.ablakszel / 2, a.ablakmag / 2, a.veletlen);
    }
}

void veletlentoltes(Allapot& a) {
    for (int i = 0; i < csillagszam; ++i) {
        const std::int32_t y = helyhuzas(a.veletlen, a.ablakmag);
        const std::int32_t x = helyhuzas(a.veletlen, a.ablakszel);
        a.csillagok.emplace_back(x, y, a.veletlen);
    }
}

void szetszoras(Allapot& a) {
    for (Csillag& cs : a.csillagok) {
        cs.xhely = helyhuzas(a.veletlen, a.ablakszel);
        cs.yhely = helyhuzas(a.veletlen, a.ablakmag);
    }
}

// A star exactly on an edge is still inside; one past it starts again from
// the centre with new speeds, and is drawn there in the same pass.
void csillagrobbanas(Allapot& a, gdi::Context& Memhdc) {
    for (Csillag& cs : a.csillagok) {
        cs.xhely += cs.xseb;
        cs.yhely += cs.yseb;
        if (cs.xhely < 0 || cs.xhely > a.ablakszel || cs.yhely < 0 || cs.yhely > a.ablakmag) {
            cs.xhely = a.ablakszel / 2;
            cs.yhely = a.ablakmag / 2;
            cs.xseb = csillagsebesseg(a.veletlen);
            cs.yseb = csillagsebesseg(a.veletlen);
        }
        cs.kirajzol(Memhdc);
    }
}

void csillagfazis(Allapot& a, gdi::Context& Memhdc) {
    for (const Csillag& cs : a.csillagok) {
        cs.kirajzol(Memhdc);
    }
}

namespace {

// A star coming in from the side never comes in above y = 8. A field not
// taller than that has no room below it: the star comes in at the top.
std::int32_t oldalsomagassag(Allapot& a) {
    const std::int32_t y = helyhuzas(a.veletlen, a.ablakmag - 8);
    return a.ablakmag > 8 ? y + 8 : 0;
}

// Stars come back on the line just inside the far edge (1, or the size less
// one).
void fel(Allapot& a, Csillag& cs) {
    cs.yhely += 2;
    if (cs.yhely > a.ablakmag) {
        cs.yhely = 1;
        cs.xhely = helyhuzas(a.veletlen, a.ablakszel);
    }
}

void balra(Allapot& a, Csillag& cs) {
    cs.xhely += 2;
    if (cs.xhely > a.ablakszel) {
        cs.xhely = 1;
        cs.yhely = oldalsomagassag(a);
    }
}

void le(Allapot& a, Csillag& cs) {
    cs.yhely -= 2;
    if (cs.yhely < 0) {
        cs.yhely = a.ablakmag - 1;
        cs.xhely = helyhuzas(a.veletlen, a.ablakszel);
    }
}

void jobbra(Allapot& a, Csillag& cs) {
    cs.xhely -= 2;
    if (cs.xhely < 0) {
        cs.xhely = a.ablakszel - 1;
        cs.yhely = oldalsomagassag(a);
    }
}

}  // namespace

void csillaggorgetes(Allapot& a, Mozgas urhajomozgas) {
    void (*lepes)(Allapot&, Csillag&) = nullptr;
    switch (urhajomozgas) {
        case Mozgas::fel:
            lepes = fel;
            break;
        case Mozgas::balra:
            lepes = balra;
            break;
        case Mozgas::le:
            lepes = le;
            break;
        case Mozgas::jobbra:
            lepes = jobbra;
            break;
    }
    for (Csillag& cs : a.csillagok) {
        lepes(a, cs);
    }
}
