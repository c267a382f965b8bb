#pragma once
// Flight: the arrow keys polled every tick, fuel, turns and the ship's image.
#include <cstdint>

#include "game/jatek.h"

// The ship steps 4 px, and the right and down bounds stop it once its corner
// is within 44 px of the window's far edges: it ends at most 41 px inside
// them. With its 30 x 15 picture, the window's rectangle may reach this far
// right of and below what shows of the field, and the whole ship stays in
// sight at those bounds.
inline constexpr std::int32_t urhajolepes = 4;
inline constexpr std::int32_t hatartav = 44;
inline constexpr std::int32_t keretjobbra = hatartav - (urhajolepes - 1) - 30;
inline constexpr std::int32_t keretlent = hatartav - (urhajolepes - 1) - 15;

// Timer 1: steer the ship while it exists, then ask for a paint in any state.
void bemenetiutem(Jatek& j);

// Timer 2: the flame flicker and the two steps of a turn.
void alkepvaltas(Allapot& a);

// Timer 5: the next fuel unit may be burnt.
void uzemanyagengedes(Allapot& a);

// Which of the five ship sprites the ship shows now.
gdi::Bitmap& urhajokep(const JatekosUrhajoja& jatekos, Kepek& kepek);
