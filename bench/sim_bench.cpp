// mirvanto-sim as a whole, in-process: an ordinary seeded game with random
// keys, deaths and questions, at two desktop sizes. The rate is how many
// seconds of the game's time pass per second of the machine's.
#include <benchmark/benchmark.h>

#include "app/sim/run_sim.h"
#include "bench/memset_ratio.h"
#include "tests/support/random_play.h"

namespace {

constexpr int minutes = 10;

void BM_MirvantoSim(benchmark::State& state) {
    const testsupport::RandomPlay play{20261221u,           minutes, int(state.range(0)),
                                       int(state.range(1)), "",      ""};
    const std::string script = testsupport::random_play_script(play) + "state\n";
    for (auto _ : state) {
        const simtool::SimResult run = simtool::run_sim_script(script);
        if (run.status != 0) {
            state.SkipWithError(run.err.c_str());
            return;
        }
        benchmark::DoNotOptimize(run.out.data());
    }
    state.counters["times_real_time"] = benchmark::Counter(
        double(minutes * 60) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MirvantoSim)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_benchmarks(argc, argv);
}
