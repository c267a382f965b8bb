// What the collision tests cost as the field fills with mines: a mine-laying
// attempt, a shot's test, and keeping a grid in step with its list, at a
// field of 100 mines and at one of about 7000, 1920 x 1080 with 50 enemies.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/memset_ratio.h"
#include "game/ellensegek.h"
#include "model/allapot.h"

namespace {

using bench::frame_h;
using bench::frame_w;

// Mines on the 16-pixel grid of a long game, the first `db` cells of it in a
// shuffled order, so that 100 mines lie all over the field as 7000 do.
Allapot field_with(int db) {
    Allapot a;
    a.ablakszel = frame_w;
    a.ablakmag = frame_h;
    std::vector<std::pair<int, int>> cellak;
    for (int y = 0; y + 15 <= frame_h; y += 16) {
        for (int x = 0; x + 15 <= frame_w; x += 16) {
            cellak.emplace_back(x, y);
        }
    }
    std::shuffle(cellak.begin(), cellak.end(), std::mt19937(5));
    for (int i = 0; i < db && i < int(cellak.size()); ++i) {
        a.aknak.emplace_back(cellak[std::size_t(i)].first, cellak[std::size_t(i)].second, 15, 15);
    }
    for (int i = 0; i < 50; ++i) {
        a.ellensegek.emplace_back(38 * i, 480 + (i % 2) * 20, std::uint8_t(i % 3),
                                  std::uint8_t(i % 2), 40, 22);
    }
    a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
    return a;
}

// Boxes all over the field, in an order no cache can learn.
std::vector<Doboz> places(int w, int h) {
    std::mt19937 gen(9);
    std::vector<Doboz> ki;
    for (int i = 0; i < 4096; ++i) {
        ki.push_back({int(gen() % frame_w), int(gen() % frame_h), w, h});
    }
    return ki;
}

// The free-spot test of a mine-layer that has drawn its chance.
void BM_Aknarakas(benchmark::State& state) {
    const Allapot a = field_with(int(state.range(0)));
    const std::vector<Doboz> h = places(15, 15);
    std::size_t i = 0;
    for (auto _ : state) {
        const Doboz& d = h[i++ % h.size()];
        benchmark::DoNotOptimize(uresezahely(a, d.x, d.y, 7, d.w, d.h));
    }
}
BENCHMARK(BM_Aknarakas)->Arg(100)->Arg(7000);

// One shot's hit box against the mines.
void BM_Lovedekteszt(benchmark::State& state) {
    const Allapot a = field_with(int(state.range(0)));
    const std::vector<Doboz> h = places(10, 10);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.aknaracs.elso(a.aknak, h[i++ % h.size()]));
    }
}
BENCHMARK(BM_Lovedekteszt)->Arg(100)->Arg(7000);

// A phase's check that the grid is still in step, and a rebuild after a
// change from outside.
void BM_Igazitas(benchmark::State& state) {
    Allapot a = field_with(int(state.range(0)));
    for (auto _ : state) {
        a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
    }
}
BENCHMARK(BM_Igazitas)->Arg(7000);

void BM_Ujraepites(benchmark::State& state) {
    Allapot a = field_with(int(state.range(0)));
    for (auto _ : state) {
        a.aknak[0].yh ^= 1;
        a.aknaracs.igazit(a.aknak, a.ablakszel, a.ablakmag);
    }
}
BENCHMARK(BM_Ujraepites)->Arg(7000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
