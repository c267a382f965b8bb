#include "game/repules.h"

#include "game/csillagok.h"
#include "platform/base/vk.h"

namespace {

namespace vk = platform::vk;

constexpr std::int32_t lepes = urhajolepes;

// At most one unit per 500 ms: the first deduction clears the flag, so
// several keys in one tick cost one unit, and timer 5 sets it again.
void uzemanyagszabaly(Jatek& j) {
    if (j.a.levonhatjatuzemanyagot) {
        j.a.jatuzemanyaga -= 1;
        j.a.levonhatjatuzemanyagot = false;
        j.host.set_timer(jatuzemanyaglevono, jatuzemanyaglevonoperiodus);
    }
}

// Each arrow is polled first, exactly once, before any other condition, so
// that a tap since the last tick is read even when it does nothing.
bool lenyomva(Jatek& j, std::uint32_t billentyu) {
    return j.host.async_key_state(billentyu);
}

// Up and down test their bound only for the ship's own step: at the bound
// the stars still scroll and fuel burns.
void fel(Jatek& j) {
    Allapot& a = j.a;
    if (lenyomva(j, vk::up) && a.jatuzemanyaga != 0) {
        csillaggorgetes(a, Mozgas::fel);
        if (a.jatekos.yhely - lepes > 0) {
            a.jatekos.yhely -= lepes;
        }
        uzemanyagszabaly(j);
    }
}

void le(Jatek& j) {
    Allapot& a = j.a;
    if (lenyomva(j, vk::down) && a.jatuzemanyaga != 0) {
        csillaggorgetes(a, Mozgas::le);
        if (a.jatekos.yhely + hatartav < a.ablak.bottom - a.ablak.top) {
            a.jatekos.yhely += lepes;
        }
        uzemanyagszabaly(j);
    }
}

// Left and right test their bound before anything else: at the bound the key
// does nothing, not even ask for a turn. Against the facing, or with an
// empty tank, they only ask for a turn.
void balra(Jatek& j) {
    Allapot& a = j.a;
    if (lenyomva(j, vk::left) && a.jatekos.xhely - lepes > 0) {
        if (a.jatekos.iranya == 180 && a.jatuzemanyaga != 0) {
            csillaggorgetes(a, Mozgas::balra);
            a.jatekos.xhely -= lepes;
            uzemanyagszabaly(j);
        } else {
            a.jatekos.mitcsinal = 1;
        }
    }
}

void jobbra(Jatek& j) {
    Allapot& a = j.a;
    if (lenyomva(j, vk::right) && a.jatekos.xhely + hatartav < a.ablak.right - a.ablak.left) {
        if (a.jatekos.iranya == 0 && a.jatuzemanyaga != 0) {
            csillaggorgetes(a, Mozgas::jobbra);
            a.jatekos.xhely += lepes;
            uzemanyagszabaly(j);
        } else {
            a.jatekos.mitcsinal = -1;
        }
    }
}

// One step of a pending turn: the front view, or out of it to the new side.
void fordulas(JatekosUrhajoja& u, std::int32_t ujalkep, std::int32_t ujirany) {
    if (u.alkepe != 0) {
        u.alkepe = 0;
    } else {
        u.alkepe = ujalkep;
        u.iranya = ujirany;
        u.mitcsinal = 0;
    }
}

}  // namespace

void bemenetiutem(Jatek& j) {
    if (j.a.urhajoletezik) {
        j.a.ablak = j.host.window_rect();
        fel(j);
        balra(j);
        le(j);
        jobbra(j);
    }
    j.host.invalidate_window();
}

// A turn takes two steps: the front view first, then the new facing. Turning
// left comes out without flame, turning right with it.
void alkepvaltas(Allapot& a) {
    if (!a.urhajoletezik) {
        return;
    }
    JatekosUrhajoja& u = a.jatekos;
    if (u.mitcsinal == 0) {
        u.alkepe = -u.alkepe;
    } else if (u.mitcsinal == 1) {
        fordulas(u, 1, 180);
    } else if (u.mitcsinal == -1) {
        fordulas(u, -1, 0);
    }
}

void uzemanyagengedes(Allapot& a) {
    a.levonhatjatuzemanyagot = true;
}

gdi::Bitmap& urhajokep(const JatekosUrhajoja& jatekos, Kepek& kepek) {
    if (jatekos.alkepe == 0) {
        return kepek.jaturhelolrolkep;
    }
    if (jatekos.iranya == 0) {
        return jatekos.alkepe == 1 ? kepek.jaturhjobbra1kep : kepek.jaturhjobbra2kep;
    }
    return jatekos.alkepe == 1 ? kepek.jaturhbalra1kep : kepek.jaturhbalra2kep;
}
