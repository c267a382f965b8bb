#include "model/veletlen.h"

void Veletlen::srand(std::uint32_t seed) {
    allas_ = seed;
}

// The generator that the C standard gives as its example: portable, and the
// one many C libraries used.
int Veletlen::rand() {
    if (!sor_.empty()) {
        const int ertek = sor_.front();
        sor_.pop_front();
        return ertek;
    }
    allas_ = allas_ * 1103515245u + 12345u;
    return int((allas_ / 65536u) % 32768u);
}
