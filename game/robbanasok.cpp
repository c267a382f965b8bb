#include "game/robbanasok.h"

#include "model/lista.h"

// One explosion centred on each corner of the box, and one whose top-left
// corner is the box's centre (no offset there: the game always put it so).
void robbanassorozat(Allapot& a, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    a.robbanasok.emplace_back(x - 7, y - 7, a.veletlen);
    a.robbanasok.emplace_back(x + w - 7, y - 7, a.veletlen);
    a.robbanasok.emplace_back(x + w / 2, y + h / 2, a.veletlen);
    a.robbanasok.emplace_back(x - 7, y + h - 7, a.veletlen);
    a.robbanasok.emplace_back(x + w - 7, y + h - 7, a.veletlen);
}

namespace {

// Switches the sprite every `alkepvaltido` passes, on the pass that reaches
// the multiple, and gives the sprite to draw in this pass.
gdi::Bitmap& alkepvaltas(Robbanas& r, Kepek& kepek) {
    // A zero period never comes from the game; it must not divide by zero.
    if (r.alkepvaltido != 0 && r.letezikido % r.alkepvaltido == 0) {
        r.alkepe = r.alkepe == 1 ? 2 : 1;
    }
    return r.alkepe == 1 ? kepek.robb1kep : kepek.robb2kep;
}

}  // namespace

void robbanasfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo) {
    std::vector<Robbanas>& robbanasok = j.a.robbanasok;
    bejar(robbanasok, [&](std::size_t i) {
        Robbanas& r = robbanasok[i];
        r.letezikido -= 1;
        if (r.letezikido <= 0) {
            torol(robbanasok, i);
            return;
        }
        gdi::Bitmap& az_alkepe = alkepvaltas(r, j.kepek);
        r.kirajzol(Memhdc, kepkezelo, az_alkepe);
    });
}
