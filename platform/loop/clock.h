#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace loop {

// Milliseconds since some fixed start; only differences matter.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint64_t now_ms() const = 0;
};

class MonotonicClock final : public Clock {
  public:
    std::uint64_t now_ms() const override {
        return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start_)
                                 .count());
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// The real loop's time. It moves only when the loop wakes from waiting, so
// that every message taken in one go, and every timer their handlers start,
// carries the time the loop woke at, as on the scripted platform where time
// passes only while the loop waits. Waking a little after the deadline it
// waited for counts as on time: the time is then the deadline's, so that the
// system's scheduling jitter is no lateness; later than that, the loop is
// late and its time is the real one.
class LoopClock final : public Clock {
  public:
    // Scheduling jitter, well under a usual timer's period, so that taking
    // the deadline's time never hides a lost beat.
    static constexpr std::uint64_t on_time_ms = 20;

    explicit LoopClock(const Clock& real) : real_(real) {}

    std::uint64_t now_ms() const override { return now_; }
    // The real time since start().
    std::uint64_t real_ms() const { return real_.now_ms() - origin_; }
    // The loop's time is 0 from now.
    void start() {
        origin_ = real_.now_ms();
        now_ = 0;
    }
    // The loop woke, having waited for `deadline_ms` at the latest.
    void wake(std::optional<std::uint64_t> deadline_ms) {
        const std::uint64_t real = real_ms();
        const bool on_time =
            deadline_ms && real >= *deadline_ms && real - *deadline_ms < on_time_ms;
        now_ = std::max(now_, on_time ? *deadline_ms : real);
    }

  private:
    const Clock& real_;
    std::uint64_t origin_ = 0;
    std::uint64_t now_ = 0;
};

// A real loop's two clocks, for a host to hold as a base, so that they exist
// before the loop that reads them.
struct RealClocks {
    MonotonicClock real_clock;
    LoopClock clock{real_clock};
};

// Time that passes only when told to: the scripted platform and the tests.
class VirtualClock final : public Clock {
  public:
    std::uint64_t now_ms() const override { return now_; }
    void set(std::uint64_t ms) { now_ = ms; }

  private:
    std::uint64_t now_ = 0;
};

}  // namespace loop
