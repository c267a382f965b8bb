// What one paint of the game costs in steady state, with the window's
// picture kept as the frame and drawn again where it changed: the title
// pass and a typical play pass (eight enemies, twenty mines, ten
// explosions, the stars, the ship and the HUD) at three desktop sizes, a
// busy play pass, and the field that a long game fills with mines. Every
// figure is also given as a ratio to one memset of a 1920 x 1080 frame, and
// the run ends with what a paint at 3840 x 2160 costs against one at
// 1280 x 720.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "bench/memset_ratio.h"
#include "game/csillagok.h"
#include "game/jatekmenet.h"
#include "tests/support/stand_in_host.h"

namespace {

using bench::frame_h;
using bench::frame_w;

struct Scene {
    testsupport::StandInHost host;
    Alkalmazas p{host};

    explicit Scene(int szel = frame_w, int mag = frame_h) : host({.width = szel, .height = mag}) {
        p.allapot.ablakszel = szel;
        p.allapot.ablakmag = mag;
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

    // Two successive states of the scene, put back in turn before every
    // pass, so that it stays as busy and each pass draws what moved since
    // the pass before, as in play; the grids come back with them, in step
    // with their lists. The frame and the window go on from the pass
    // before.
    std::array<Allapot, 2> ketallapot() {
        kepkocka(p);
        kepkocka(p);
        std::array<Allapot, 2> ket{p.allapot, Allapot{}};
        kepkocka(p);
        ket[1] = p.allapot;
        return ket;
    }

    void festesek(benchmark::State& state) {
        const std::array<Allapot, 2> ket = ketallapot();
        std::size_t kovetkezo = 0;
        for (auto _ : state) {
            state.PauseTiming();
            p.allapot = ket[kovetkezo];
            kovetkezo ^= 1;
            state.ResumeTiming();
            kepkocka(p);
        }
    }

    // A small scene is put back within the timing, which costs it less than
    // pausing the clock would: its lists and the ship, as a pass finds them
    // in play, where the grids follow the lists that moved.
    void kisfestesek(benchmark::State& state) {
        const std::array<Allapot, 2> ket = ketallapot();
        std::size_t kovetkezo = 0;
        Allapot& a = p.allapot;
        for (auto _ : state) {
            const Allapot& kezdet = ket[kovetkezo];
            kovetkezo ^= 1;
            a.csillagok = kezdet.csillagok;
            a.robbanasok = kezdet.robbanasok;
            a.ellensegek = kezdet.ellensegek;
            a.cuccok = kezdet.cuccok;
            a.jatlovedekei = kezdet.jatlovedekei;
            a.aknak = kezdet.aknak;
            a.jatekos = kezdet.jatekos;
            a.veletlen = kezdet.veletlen;
            kepkocka(p);
        }
    }

    // As festesek, one paint at a time, for scenes painted in turn.
    void elokeszites() {
        ket_ = ketallapot();
        kovetkezo_ = 0;
    }
    // The thread time of the next paint, in seconds.
    double festes() {
        p.allapot = ket_[kovetkezo_];
        kovetkezo_ ^= 1;
        const double kezdet = bench::thread_seconds();
        kepkocka(p);
        return bench::thread_seconds() - kezdet;
    }

  private:
    std::array<Allapot, 2> ket_;
    std::size_t kovetkezo_ = 0;
};

void BM_Memset(benchmark::State& state) {
    std::vector<gdi::Pixel> frame(std::size_t(frame_w) * frame_h);
    for (auto _ : state) {
        std::memset(frame.data(), 0, frame.size() * sizeof(gdi::Pixel));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset)->Unit(benchmark::kMicrosecond);

// The same scene at three desktop sizes.
void harom_meret(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
}

// The stars burst from the centre and the three lines stand centred: the
// same scene at every size.
void BM_Cimpass(benchmark::State& state) {
    Scene j(int(state.range(0)), int(state.range(1)));
    j.kisfestesek(state);
}
BENCHMARK(BM_Cimpass)->Apply(harom_meret);

// Everything inside 1280 x 720, so that the scene is the same at every size.
void BM_Atlagosjatek(benchmark::State& state) {
    Scene j(int(state.range(0)), int(state.range(1)));
    Allapot& a = j.jatek();
    for (int i = 0; i < 8; ++i) {
        a.ellensegek.emplace_back(140 * i + 40, 300 + 30 * (i % 4), std::uint8_t(i % 3),
                                  std::uint8_t(i % 2), 40, 22);
    }
    for (int i = 0; i < 20; ++i) {
        a.aknak.emplace_back(60 * i + 30, 560 + (i % 5) * 25, 15, 15);
    }
    for (int i = 0; i < 10; ++i) {
        a.robbanasok.emplace_back(110 * i + 60, 480, a.veletlen);
    }
    a.jatekos.xhely = 600;
    a.jatekos.yhely = 120;
    j.kisfestesek(state);
}
BENCHMARK(BM_Atlagosjatek)->Apply(harom_meret);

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
// cross; the ship waits in a lane. Nothing hits anything.
void teli_mezo(Scene& j, int lovedekek) {
    constexpr int cella = 16;
    constexpr int sav = 32;  // the enemies' band: rows 32 to 34, clear of the lanes
    auto savos = [](int sor) { return sor % 9 == 4 && sor < 60; };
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
    for (int i = 0; i < lovedekek; ++i) {
        const int sor = 4 + 9 * (i % 7);
        a.jatlovedekei.emplace_back(20 + (i * 263) % (frame_w - 40), sor * cella + 3,
                                    i % 2 ? 0 : 180);
    }
    a.jatekos.xhely = 960;
    a.jatekos.yhely = 13 * cella;
}

// Whether the paints left the scene as it was meant: nothing hit.
bool erintetlen(const Allapot& a, std::size_t aknak) {
    return a.aknak.size() == aknak && a.urhajoletezik && a.robbanasok.empty();
}

// The argument is the number of shots.
void BM_TeliMezo(benchmark::State& state) {
    Scene j;
    teli_mezo(j, int(state.range(0)));
    const std::size_t aknak = j.p.allapot.aknak.size();
    j.festesek(state);
    if (!erintetlen(j.p.allapot, aknak)) {
        state.SkipWithError("something was hit: the scene is not the one meant");
    }
}
BENCHMARK(BM_TeliMezo)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

// The full field without shots and with 200, painted in turn and each paint
// timed on its own, so that the machine's drift from run to run falls on
// both alike: the counter `shots_add` is what the shots add to a paint, the
// ratio of the medians less one.
void BM_TeliMezoLovesekkel(benchmark::State& state) {
    Scene nelkul;
    Scene vele;
    teli_mezo(nelkul, 0);
    teli_mezo(vele, 200);
    const std::size_t aknak = nelkul.p.allapot.aknak.size();
    nelkul.elokeszites();
    vele.elokeszites();
    std::vector<double> t0;
    std::vector<double> t200;
    for (auto _ : state) {
        t0.push_back(nelkul.festes());
        t200.push_back(vele.festes());
    }
    if (!erintetlen(nelkul.p.allapot, aknak) || !erintetlen(vele.p.allapot, aknak)) {
        state.SkipWithError("something was hit: the scenes are not the ones meant");
        return;
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double m0 = median(t0);
    state.counters["paint_0_us"] = m0 * 1e6;
    state.counters["shots_add"] = median(t200) / m0 - 1;
}
BENCHMARK(BM_TeliMezoLovesekkel)->Unit(benchmark::kMicrosecond);

// Keeps each figure (the median, with repetitions) for the ratios between
// desktop sizes.
class SizeRatios : public bench::MemsetReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                cpu_.try_emplace(name, run.GetAdjustedCPUTime());
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                cpu_[name] = run.GetAdjustedCPUTime();
            }
        }
        MemsetReporter::ReportRuns(runs);
    }

    void print(const char* what, const std::string& big, const std::string& small) const {
        const auto a = cpu_.find(big);
        const auto b = cpu_.find(small);
        if (a != cpu_.end() && b != cpu_.end()) {
            std::printf("%s: 3840x2160 %.1f us / 1280x720 %.1f us = %.3f\n", what, a->second,
                        b->second, a->second / b->second);
        }
    }

  private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SizeRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print("title paint", "BM_Cimpass/3840/2160", "BM_Cimpass/1280/720");
    reporter.print("typical play paint", "BM_Atlagosjatek/3840/2160", "BM_Atlagosjatek/1280/720");
    benchmark::Shutdown();
    return 0;
}
