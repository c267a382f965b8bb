// What one paint of the game costs at 1920 x 1080: the title pass, a busy
// play pass, and the field that a long game fills with mines, each with the
// frame cleared and copied to the window. Every figure is also given as a
// ratio to one memset of the frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <vector>

#include "app/alkalmazas.h"
#include "bench/memset_ratio.h"
#include "game/csillagok.h"
#include "game/jatekmenet.h"
#include "tests/app/paint_only_host.h"

namespace {

using bench::frame_h;
using bench::frame_w;

struct Scene {
    PaintOnlyHost host{frame_w, frame_h};
    Alkalmazas p{host};

    Scene() {
        p.allapot.ablakszel = frame_w;
        p.allapot.ablakmag = frame_h;
        spritekepites(p.kepek);
        kepbetoltes(p.kepek, std::cerr);
        kozepretoltes(p.allapot);
    }

    // A new game, emptied of its first enemies and mines.
    Allapot& jatek() {
        Jatek jatek{p.allapot, p.kepek, host};
        ujjatek(jatek);
        p.allapot.ellensegek.clear();
        p.allapot.aknak.clear();
        return p.allapot;
    }

    // The scene as it stands is put back before every pass, so that it stays
    // as busy; the grids come back with it, in step with their lists.
    void festesek(benchmark::State& state) {
        kepkocka(p);
        const Allapot kezdet = p.allapot;
        for (auto _ : state) {
            state.PauseTiming();
            p.allapot = kezdet;
            state.ResumeTiming();
            kepkocka(p);
        }
    }
};

void BM_Memset(benchmark::State& state) {
    std::vector<gdi::Pixel> frame(std::size_t(frame_w) * frame_h);
    for (auto _ : state) {
        std::memset(frame.data(), 0, frame.size() * sizeof(gdi::Pixel));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);

void BM_Cimpass(benchmark::State& state) {
    Scene j;
    for (auto _ : state) {
        kepkocka(j.p);
    }
}
BENCHMARK(BM_Cimpass)->Unit(benchmark::kMicrosecond);

// Twenty enemies, forty mines, ten shots, ten pickups and fifty explosions.
void BM_Jatekpass(benchmark::State& state) {
    Scene j;
    Allapot& a = j.jatek();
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
    j.festesek(state);
}
BENCHMARK(BM_Jatekpass)->Unit(benchmark::kMicrosecond);

// The field of a long game: a mine in every 16-pixel cell (6960 of them, the
// last row reaching below the field) but for seven one-cell lanes, where the
// shots fly, and a band of three cells, where 50 enemies of the three kinds
// cross; the ship waits in a lane. Nothing hits anything. The argument is the
// number of shots.
void BM_TeliMezo(benchmark::State& state) {
    constexpr int cella = 16;
    constexpr int sav = 32;  // the enemies' band: rows 32 to 34, clear of the lanes
    auto savos = [](int sor) { return sor % 9 == 4 && sor < 60; };
    Scene j;
    Allapot& a = j.jatek();
    const Kepek& k = j.p.kepek;
    for (int sor = 0; sor * cella < frame_h; ++sor) {
        if (savos(sor) || (sor >= sav && sor < sav + 3)) {
            continue;
        }
        for (int oszlop = 0; oszlop < frame_w / cella; ++oszlop) {
            a.aknak.emplace_back(oszlop * cella, sor * cella, k.aknakkepe.width(),
                                 k.aknakkepe.height());
        }
    }
    const gdi::Bitmap* kepek[] = {&k.ufokepe, &k.aknasufokepe1, &k.meduzakepe1};
    for (int i = 0; i < 50; ++i) {
        const gdi::Bitmap& kep = *kepek[i % 3];
        a.ellensegek.emplace_back(38 * i, sav * cella + (i % 2) * 20, std::uint8_t(i % 3),
                                  std::uint8_t(i % 2), kep.width(), kep.height());
    }
    for (int i = 0; i < state.range(0); ++i) {
        const int sor = 4 + 9 * (i % 7);
        a.jatlovedekei.emplace_back(20 + (i * 263) % (frame_w - 40), sor * cella + 3,
                                    i % 2 ? 0 : 180);
    }
    a.jatekos.xhely = 960;
    a.jatekos.yhely = 13 * cella;
    const std::size_t aknak = a.aknak.size();
    j.festesek(state);
    if (a.aknak.size() < aknak || !a.urhajoletezik || a.robbanasok.size() > 0) {
        state.SkipWithError("something was hit: the scene is not the one meant");
    }
}
BENCHMARK(BM_TeliMezo)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
