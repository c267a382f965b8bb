#pragma once
#include <chrono>
#include <cstdint>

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

// Time that passes only when told to: the scripted platform and the tests.
class VirtualClock final : public Clock {
  public:
    std::uint64_t now_ms() const override { return now_; }
    void set(std::uint64_t ms) { now_ = ms; }

  private:
    std::uint64_t now_ = 0;
};

}  // namespace loop
