/*
 * Empties the entity lists; the grids catch up at their next `igazit`.
 */
#include "model/allapot.h"

void palyatorles(Allapot& a) {
    a.aknak.clear();
    a.cuccok.clear();
    a.csillagok.clear();
    a.ellensegek.clear();
    a.jatlovedekei.clear();
    a.robbanasok.clear();
}
