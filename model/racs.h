#pragma once
// Where the boxes of one list lie: a uniform grid over the play field, so that
// a collision test looks only at the elements near its box. Every answer is
// what the walk over the whole list in index order gives with `atfedes`: the
// same first hit, the same hits in the same order.
//
// The grid is derived from the list and never trusted blindly: `igazit`
// compares it with the list's boxes and rebuilds it when they differ, so a
// change made anywhere between two phases (the game's handlers, a script's
// set, add and clear) is noticed. Within a phase, a removal or an append that
// a later test of the same phase must see is told with `torolve` or
// `hozzaadva`.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

#include "model/atfedes.h"

struct Doboz {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;

    friend bool operator==(const Doboz&, const Doboz&) = default;
};

// The box of a mine, an enemy or a pickup: its position and its image's size.
template <class T>
constexpr Doboz doboza(const T& e) {
    return {e.xh, e.yh, e.kepszel, e.kepmag};
}

constexpr bool atfedes(const Doboz& a, const Doboz& b) {
    return atfedes(a.x, a.y, a.w, a.h, b.x, b.y, b.w, b.h);
}

// Where `atfedes` would add beyond the range of its numbers: the grid cannot
// say what it yields there, so such a box is tested by every query.
constexpr bool tulcsordul(const Doboz& d) {
    constexpr std::int64_t felso = std::numeric_limits<std::int32_t>::max();
    return std::int64_t(d.x) + d.w > felso || std::int64_t(d.y) + d.h > felso;
}

class Racs {
  public:
    static constexpr std::size_t nincs = std::size_t(-1);

    // Answers every test by walking the whole list, as the game always did:
    // the reference that the grid is measured and checked against.
    bool bejarassal = false;

    // Makes the grid describe `lista` on a field of szel x mag pixels.
    template <class T>
    void igazit(const std::vector<T>& lista, std::int32_t szel, std::int32_t mag);

    // The element at position `i` has just been removed from the list.
    void torolve(std::size_t i);
    // An element with box `d` has just been appended to the list.
    void hozzaadva(const Doboz& d);

    // The first position of `lista` whose box overlaps `q`, or `nincs`.
    template <class T>
    std::size_t elso(const std::vector<T>& lista, const Doboz& q) const;

    // Whether any element of `lista` overlaps `q`.
    template <class T>
    bool van(const std::vector<T>& lista, const Doboz& q) const;

    // Every position of `lista` whose box overlaps `q`, ascending.
    template <class T>
    const std::vector<std::size_t>& mind(const std::vector<T>& lista, const Doboz& q) const;

  private:
    struct Tartomany {
        int x0, y0, x1, y1;  // cells, inclusive
    };
    // An element as a cell holds it: its box beside its id, so that a test
    // reads a cell's candidates side by side, not each box where its id
    // points.
    struct Bejegyzes {
        Doboz d;
        std::uint32_t id;
    };

    template <class T>
    bool egyezik(const std::vector<T>& lista, std::int32_t szel, std::int32_t mag) const;
    void epites(std::int32_t szel, std::int32_t mag);
    // A query box of no size, or one whose far side `atfedes` cannot add up,
    // is answered by the walk, and so is any before the first build.
    bool racsos(const Doboz& q) const {
        return q.w > 0 && q.h > 0 && !tulcsordul(q) && oszlopok_ > 0;
    }
    Tartomany cellak(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;
    bool torolt(std::uint32_t id) const;
    std::size_t helye(std::uint32_t id) const;
    template <class F>
    void jeloltek(const Doboz& q, F&& vizsgal) const;
    std::size_t elsohely(const Doboz& q) const;
    bool vanid(const Doboz& q) const;
    void osszes(const Doboz& q) const;

    std::vector<Doboz> dobozok_;         // by id: the list as built, then what was appended
    std::vector<std::uint32_t> torolt_;  // ids removed since, ascending
    std::size_t hozzaadott_ = 0;         // ids appended since
    std::int32_t szel_ = -1;
    std::int32_t mag_ = -1;
    int lepes_ = 0;  // a cell is 2^lepes_ pixels square
    int oszlopok_ = 0;
    int sorok_ = 0;
    // Cell c holds bejegyzesek_[kezdet_[c]] up to bejegyzesek_[kezdet_[c + 1]],
    // ascending by id.
    std::vector<std::uint32_t> kezdet_;
    std::vector<Bejegyzes> bejegyzesek_;
    std::vector<Bejegyzes> kulon_;   // what every test looks at, ascending by id
    std::vector<Tartomany> helyek_;  // scratch of a build
    mutable std::vector<std::uint32_t> talalt_;
    mutable std::vector<std::size_t> talalatok_;
};

// Records laid out as a box is: compared as memory, a whole field of mines
// at memory speed.
template <class T>
constexpr bool dobozalaku() {
    if constexpr (std::is_standard_layout_v<T> && sizeof(T) == sizeof(Doboz)) {
        return offsetof(T, xh) == offsetof(Doboz, x) && offsetof(T, yh) == offsetof(Doboz, y) &&
               offsetof(T, kepszel) == offsetof(Doboz, w) &&
               offsetof(T, kepmag) == offsetof(Doboz, h);
    }
    return false;
}

template <class T>
bool Racs::egyezik(const std::vector<T>& lista, std::int32_t szel, std::int32_t mag) const {
    if (szel != szel_ || mag != mag_ || lista.size() + torolt_.size() != dobozok_.size()) {
        return false;
    }
    if constexpr (dobozalaku<T>()) {
        if (torolt_.empty()) {
            return lista.empty() ||
                   std::memcmp(lista.data(), dobozok_.data(), lista.size() * sizeof(Doboz)) == 0;
        }
    }
    std::size_t id = 0;
    std::size_t t = 0;
    for (const T& e : lista) {
        while (t < torolt_.size() && torolt_[t] == id) {
            ++id;
            ++t;
        }
        if (doboza(e) != dobozok_[id]) {
            return false;
        }
        ++id;
    }
    return true;
}

template <class T>
void Racs::igazit(const std::vector<T>& lista, std::int32_t szel, std::int32_t mag) {
    // Many changes since the build slow every test down a little; a fresh
    // build is cheaper than carrying them on.
    constexpr std::size_t valtozasok = 64;
    if (torolt_.size() + hozzaadott_ <= valtozasok && egyezik(lista, szel, mag)) {
        return;
    }
    dobozok_.clear();
    for (const T& e : lista) {
        dobozok_.push_back(doboza(e));
    }
    epites(szel, mag);
}

template <class T>
std::size_t Racs::elso(const std::vector<T>& lista, const Doboz& q) const {
    if (bejarassal || !racsos(q)) {
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (atfedes(q, doboza(lista[i]))) {
                return i;
            }
        }
        return nincs;
    }
    assert(lista.size() + torolt_.size() == dobozok_.size());
    return elsohely(q);
}

template <class T>
bool Racs::van(const std::vector<T>& lista, const Doboz& q) const {
    if (bejarassal || !racsos(q)) {
        return elso(lista, q) != nincs;
    }
    assert(lista.size() + torolt_.size() == dobozok_.size());
    return vanid(q);
}

template <class T>
const std::vector<std::size_t>& Racs::mind(const std::vector<T>& lista, const Doboz& q) const {
    talalatok_.clear();
    if (bejarassal || !racsos(q)) {
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (atfedes(q, doboza(lista[i]))) {
                talalatok_.push_back(i);
            }
        }
        return talalatok_;
    }
    assert(lista.size() + torolt_.size() == dobozok_.size());
    osszes(q);
    for (std::uint32_t id : talalt_) {
        talalatok_.push_back(helye(id));
    }
    return talalatok_;
}
