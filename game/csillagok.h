#pragma once
// The star field: 22 stars that burst from the centre on the title screen and
// scroll against the ship's motion in play.
#include "game/jatek.h"

constexpr int csillagszam = 22;

// 22 new stars at the centre of the field.
void kozepretoltes(Allapot& a);

// 22 new stars at random places, each with y drawn before x.
void veletlentoltes(Allapot& a);

// The same stars at new random places, each with x drawn before y.
void szetszoras(Allapot& a);

// Title pass, step 1: every star moves by its speed, and one that has left
// the field starts again from the centre; then it is drawn.
void csillagrobbanas(Allapot& a, gdi::Context& Memhdc);

// Play pass, step 1: every star drawn where it stands.
void csillagfazis(Allapot& a, gdi::Context& Memhdc);

enum class Mozgas { fel, balra, le, jobbra };

// The ship moves one way: every star moves 2 px the other way, and one that
// leaves the field comes back at the opposite edge.
void csillaggorgetes(Allapot& a, Mozgas urhajomozgas);
