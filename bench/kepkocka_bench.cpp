// What one paint of the game costs at 1920 x 1080: the title pass, and a
// busy play pass, each with the frame cleared and copied to the window.
#include <benchmark/benchmark.h>

#include <iostream>

#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/jatekmenet.h"
#include "tests/app/paint_only_host.h"

namespace {

constexpr int szel = 1920;
constexpr int mag = 1080;

struct Scene {
    PaintOnlyHost host{szel, mag};
    Alkalmazas p{host};

    Scene() {
        p.allapot.ablakszel = szel;
        p.allapot.ablakmag = mag;
        spritekepites(p.kepek);
        kepbetoltes(p.kepek, std::cerr);
        kozepretoltes(p.allapot);
    }
};

void BM_Cimpass(benchmark::State& state) {
    Scene j;
    for (auto _ : state) {
        kepkocka(j.p);
    }
}
BENCHMARK(BM_Cimpass)->Unit(benchmark::kMicrosecond);

// Twenty enemies, forty mines, ten shots, ten pickups and fifty explosions,
// put back before every pass so that the scene stays as busy.
void BM_Jatekpass(benchmark::State& state) {
    Scene j;
    Jatek jatek{j.p.allapot, j.p.kepek, j.host};
    ujjatek(jatek);
    Allapot& a = j.p.allapot;
    for (int i = 0; i < 20; ++i) {
        a.ellensegek.emplace_back(90 * i, 300 + 20 * (i % 5), std::uint8_t(i % 3),
                                  std::uint8_t(i % 2), 40, 22);
    }
    for (int i = 0; i < 40; ++i) {
        a.aknak.emplace_back(45 * i, 700 + (i % 7) * 30, 15, 15);
    }
    for (int i = 0; i < 10; ++i) {
        a.jatlovedekei.emplace_back(100 + 150 * i, 100, 0);
        a.cuccok.emplace_back(120 + 150 * i, 150, std::uint8_t(i % 2), 0, 15, 14);
    }
    for (int i = 0; i < 50; ++i) {
        a.robbanasok.emplace_back(35 * i, 500, a.veletlen);
    }
    a.jatekos.xhely = 900;
    a.jatekos.yhely = 50;
    const Allapot kezdet = a;
    for (auto _ : state) {
        a = kezdet;
        kepkocka(j.p);
    }
}
BENCHMARK(BM_Jatekpass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
