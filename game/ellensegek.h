#pragma once
// Enemies: spawning at the edges, crossing the field, animation and mine laying.
#include <cstdint>

#include "game/jatek.h"

// Timer 4.
void ellenseggyartas(Jatek& j);

// Play pass, step 4.
void ellensegfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo);

// True when a mine box at (xhely, yhely) of aknasz x aknam overlaps no enemy
// but the one at `index`, and no mine. The mines' grid must be in step with
// the mines, as the enemy phase keeps it.
bool uresezahely(const Allapot& a, int xhely, int yhely, int index, int aknasz, int aknam);
