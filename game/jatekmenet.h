#pragma once
// Game flow: the key-down commands, the new-game set-up, respawn or game over,
// and the two questions.
#include <cstdint>

#include "game/jatek.h"

// Every key-down message of the game window.
void billentyulenyomas(Jatek& j, std::uint32_t billentyu);

// A key other than ESC on the title screen.
void ujjatek(Jatek& j);

// Timer 3: the ship comes back, or, with no lives left, the game-over question.
void jatekosvisszateres(Jatek& j);
