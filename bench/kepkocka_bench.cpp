// What one paint of the game costs in steady state: the title pass, and a
// typical play pass (eight enemies, twenty mines, ten explosions, the stars,
// the ship and the HUD), each with its frame blackened and copied to the
// window where it changed, at three desktop sizes; beside them one memset of
// a 1920 x 1080 frame. The run ends with the ratios between them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/jatekmenet.h"
#include "tests/app/paint_only_host.h"

namespace {

struct Scene {
    PaintOnlyHost host;
    Alkalmazas p{host};

    Scene(int szel, int mag) : host(szel, mag) {
        p.allapot.ablakszel = szel;
        p.allapot.ablakmag = mag;
        spritekepites(p.kepek);
        kepbetoltes(p.kepek, std::cerr);
        kozepretoltes(p.allapot);
    }
};

// Everything inside 1280 x 720, so that the scene is the same at every size.
void jatekszin(Scene& s) {
    Jatek jatek{s.p.allapot, s.p.kepek, s.host};
    ujjatek(jatek);
    Allapot& a = s.p.allapot;
    a.ellensegek.clear();
    a.aknak.clear();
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
}

// Each pass starts from the same state, so that the scene stays as it is;
// the frame and the window go on from the pass before, as they do in play.
void paints(benchmark::State& state, bool play) {
    Scene s(int(state.range(0)), int(state.range(1)));
    if (play) {
        jatekszin(s);
    }
    const Allapot kezdet = s.p.allapot;
    for (int i = 0; i < 3; ++i) {
        kepkocka(s.p);  // the fonts' glyphs, the first whole copy
    }
    for (auto _ : state) {
        s.p.allapot = kezdet;
        kepkocka(s.p);
    }
}

void BM_Cimpass(benchmark::State& state) {
    paints(state, false);
}
void BM_Jatekpass(benchmark::State& state) {
    paints(state, true);
}
BENCHMARK(BM_Cimpass)->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160});
BENCHMARK(BM_Jatekpass)->Args({1280, 720})->Args({1920, 1080})->Args({3840, 2160});

void BM_Memset(benchmark::State& state) {
    std::vector<gdi::Pixel> frame(std::size_t(1920) * 1080);
    for (auto _ : state) {
        std::memset(frame.data(), 0, frame.size() * sizeof(gdi::Pixel));
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset);

// Keeps each benchmark's time per iteration for the ratios.
class Ratios : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions, their median.
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const double ns = run.real_accumulated_time * 1e9 / double(run.iterations);
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                ns_.try_emplace(name, ns);
            } else if (median) {
                ns_[name] = ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print(const char* what, const std::string& a, const std::string& b, double most) const {
        const auto x = ns_.find(a);
        const auto y = ns_.find(b);
        if (x == ns_.end() || y == ns_.end()) {
            return;
        }
        std::printf("%-44s %9.1f us / %9.1f us = %5.3f (at most %.2f)\n", what, x->second / 1e3,
                    y->second / 1e3, x->second / y->second, most);
    }

  private:
    std::map<std::string, double> ns_;
};

}  // namespace

// Paints take tens of microseconds on a machine that others share: each is
// measured several times, interleaved with the rest, and the medians compared.
// Flags given on the command line come later and win.
int main(int argc, char** argv) {
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=12",
                              "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults) {
        args.push_back(flag.data());
    }
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    Ratios ratios;
    benchmark::RunSpecifiedBenchmarks(&ratios);
    std::printf("\n");
    ratios.print("play paint 1920x1080 / memset of its frame", "BM_Jatekpass/1920/1080",
                 "BM_Memset", 0.25);
    ratios.print("title paint 1920x1080 / memset of its frame", "BM_Cimpass/1920/1080", "BM_Memset",
                 0.25);
    ratios.print("play paint 3840x2160 / 1280x720", "BM_Jatekpass/3840/2160",
                 "BM_Jatekpass/1280/720", 1.2);
    ratios.print("title paint 3840x2160 / 1280x720", "BM_Cimpass/3840/2160", "BM_Cimpass/1280/720",
                 1.2);
    benchmark::Shutdown();
    return 0;
}
