#pragma once
// The game's one random generator, with the C library's contract: seeded
// once, then non-negative values from 0 to 32767. It is the project's own, so
// that one seed gives the same draws on every machine; a test can queue exact
// values for the next draws.
#include <cstdint>
#include <deque>

class Veletlen {
  public:
    static constexpr int rand_max = 32767;

    void srand(std::uint32_t seed);
    int rand();
    // Queued values come out first, in order; the generator's own sequence
    // then resumes where it stood.
    void sorba(int ertek) { sor_.push_back(ertek); }
    std::size_t sorban() const { return sor_.size(); }

  private:
    std::uint32_t allas_ = 1;  // as after no srand at all
    std::deque<int> sor_;
};

// A draw reduced modulo a size of the field: a place from 0 to meret - 1.
// On a field too small for the rule (a size of 0 or less) the game divided by
// zero or by a negative number; the draw is still taken, so that every later
// draw comes out as before, and the place is 0.
inline std::int32_t helyhuzas(Veletlen& veletlen, std::int32_t meret) {
    const std::int32_t huzas = veletlen.rand();
    return meret > 0 ? huzas % meret : 0;
}
