#pragma once
// Explosions: the burst of five at a box, and the ageing of every explosion.
#include <cstdint>

#include "game/jatek.h"

// Five explosions at the corners and the centre of a box.
void robbanassorozat(Allapot& a, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);

// Play pass, step 7.
void robbanasfazis(Jatek& j, gdi::Context& Memhdc, gdi::Context& kepkezelo);
