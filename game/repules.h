#pragma once
// Flight: the arrow keys polled every tick, fuel, turns and the ship's image.
#include "game/jatek.h"

// Timer 1: steer the ship while it exists, then ask for a paint in any state.
void bemenetiutem(Jatek& j);

// Timer 2: the flame flicker and the two steps of a turn.
void alkepvaltas(Allapot& a);

// Timer 5: the next fuel unit may be burnt.
void uzemanyagengedes(Allapot& a);

// Which of the five ship sprites the ship shows now.
gdi::Bitmap& urhajokep(const JatekosUrhajoja& jatekos, Kepek& kepek);
