#pragma once
// The trace that `events` prints: a line for each message delivered and each
// request made since it printed last. A run that never asks for it may be
// weeks of virtual time long, so it keeps only the latest lines: at least
// `kept`, fewer than twice as many, and counts those it dropped.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace sim {

class Trace {
  public:
    static constexpr std::size_t default_kept = std::size_t(1) << 20;

    explicit Trace(std::size_t kept = default_kept) : kept_(kept) {}

    void add(std::string_view line);
    // Everything kept, in order, after the line `dropped N earlier events`
    // when some were dropped; the trace is empty afterwards.
    void print(std::ostream& out);

  private:
    // Two halves: the newer fills while the older waits; once the newer
    // holds `kept` lines the older goes.
    std::size_t kept_;
    std::string older_;
    std::string newer_;
    std::size_t older_lines_ = 0;
    std::size_t newer_lines_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace sim
