#pragma once
// The player's shots: firing, flight and hits.
#include <cstdint>

#include "game/jatek.h"

// What a shot that destroys a mine earns; an enemy's kind says its own.
constexpr std::uint32_t aknapontertek = 5;

// CTRL in play.
void loves(Jatek& j);

// Play pass, step 2.
void lovedekfazis(Jatek& j, gdi::Context& Memhdc);
