#pragma once
// The player's shots: firing, flight and hits.
#include "game/jatek.h"

// CTRL in play.
void loves(Jatek& j);

// Play pass, step 2.
void lovedekfazis(Jatek& j, gdi::Context& Memhdc);
