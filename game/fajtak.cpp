/*
 * Builds an enemy record from the caller's values and its kind's table row.
 */
#include "game/fajtak.h"

// Only the kinds of the table are ever made.
Ellenseg::Ellenseg(std::int32_t xhelye, std::int32_t yhelye, std::uint8_t fajtaja,
                   std::uint8_t irany, std::int32_t kszel, std::int32_t kmag)
    : xh(xhelye),
      yh(yhelye),
      kepszel(0),
      kepmag(0),
      fajta(fajtaja),
      alkepdb(0),
      alkepe(0),
      alkepvaltido(0),
      iranya(0),
      pontoter(0) {
    // The lookup reads `fajta`, so that must be set first; a number without a row, such as 3,
    // leaves both fields at 0.
    if (const Ellensegleiras* f = fajtaleiras(*this)) {
        alkepdb = f->alkepdb;
        pontoter = f->pontoter;
    }
    alkepe = 1;
    alkepvaltido = 50;
    iranya = irany;
    kepszel = kszel;
    kepmag = kmag;
}
