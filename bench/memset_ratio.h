#pragma once
// Every figure as a ratio to one memset of a 1920 x 1080 frame of 32-bit
// pixels, the cheapest thing a paint must do, timed in the same run right
// after each benchmark, so that the ratios read alike on a fast machine and
// a slow or busy one. They appear as the column `memsets`.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr int frame_w = 1920;
constexpr int frame_h = 1080;

inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Thread time, as the benchmarks' own CPU figures are: the median of many.
inline double memset_seconds() {
    static std::vector<std::uint32_t> frame(std::size_t(frame_w) * frame_h, 1);
    std::vector<double> times;
    for (int i = 0; i < 101; ++i) {
        const double start = thread_seconds();
        std::memset(frame.data(), 0, frame.size() * sizeof frame[0]);
        benchmark::ClobberMemory();
        times.push_back(thread_seconds() - start);
    }
    std::nth_element(times.begin(), times.begin() + 50, times.end());
    return times[50];
}

class MemsetReporter : public benchmark::ConsoleReporter {
  public:
    MemsetReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        const double memset = memset_seconds();
        std::vector<Run> with_ratio = runs;
        for (Run& run : with_ratio) {
            if (!run.error_occurred && run.aggregate_unit == benchmark::kTime) {
                const double seconds =
                    run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
                run.counters["memsets"] = benchmark::Counter(seconds / memset);
            }
        }
        ConsoleReporter::ReportRuns(with_ratio);
    }
};

inline int run_benchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    MemsetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
