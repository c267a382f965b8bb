#pragma once
// The ship's collisions with mines and enemies, and the pickups.
#include "game/jatek.h"

// Play pass, step 3: pickups drift, leave or are drawn.
void cuccfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo);

// Play pass, step 5: each mine against the ship, then drawn.
void aknafazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo);

// Play pass, step 6, only while the ship exists: drawn, then against every
// enemy and every pickup.
void urhajofazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo);
