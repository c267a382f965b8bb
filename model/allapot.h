#pragma once
// The whole game state: one object for the whole run, its fields named as
// the game names them. A fresh object holds what static initialisation
// leaves: the load values, six empty lists, and the ship built from the
// play-field size while that is still 0, so at (0, 0).
#include <cstdint>
#include <vector>

#include "model/atfedes.h"
#include "model/idozitok.h"
#include "model/racs.h"
#include "model/rekordok.h"
#include "model/veletlen.h"
#include "platform/base/rect.h"
#include "platform/host/host.h"

struct Allapot {
    // The desktop is asked of the host when needed; its handle is not kept.
    platform::Rect kijelzo{};
    std::int32_t ablakszel = 0;
    std::int32_t ablakmag = 0;
    platform::Rect ablak{};

    std::uint8_t jatekallapota = 0;  // 0 title screen, 1 play
    bool urhajoletezik = false;
    std::uint8_t jatekoseletei = 3;
    std::uint8_t jatuzemanyaga = 0;
    bool levonhatjatuzemanyagot = true;
    std::uint32_t jatekospontjai = 0;
    platform::Answer kilepesablaka = platform::Answer::failed;

    std::vector<Robbanas> robbanasok;
    std::vector<Ellenseg> ellensegek;
    std::vector<Cucc> cuccok;
    std::vector<JatUrhLov> jatlovedekei;
    std::vector<Csillag> csillagok;
    std::vector<AknakKeppel> aknak;

    // Where the mines, the enemies and the pickups lie, for the collision
    // tests: each phase that tests against one of these lists first brings
    // its grid in step with it.
    Racs aknaracs;
    Racs ellensegracs;
    Racs cuccracs;

    JatekosUrhajoja jatekos{ablakszel / 2, ablakmag / 2};

    Veletlen veletlen;
};

// Empties the six lists; the ship, the scalars and the timers stay.
void palyatorles(Allapot& a);
