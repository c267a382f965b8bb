#include "model/racs.h"

#include <algorithm>
#include <cassert>

namespace {

constexpr int kezdolepes = 5;                   // 32-pixel cells: a mine touches one to four
constexpr std::int64_t legtobbcella = 1 << 16;  // a larger field gets larger cells
// A build walks every cell, so a few boxes get few, larger cells: the build
// then costs what the list holds, not the field's size.
constexpr std::int64_t cellak_dobozonkent = 4;
constexpr std::int64_t legkevesebbcella = 256;
constexpr std::int64_t nagydoboz = 64;  // cells a box may cover before it is tested always
constexpr std::uint32_t semmi = std::uint32_t(-1);

int cellaszam(std::int32_t hossz, int lepes) {
    const std::int64_t cella = std::int64_t(1) << lepes;
    return int(std::max<std::int64_t>(1, (std::int64_t(hossz) + cella - 1) >> lepes));
}

}  // namespace

// A box of width 0 or less still overlaps, by the test, a box that reaches
// over its x on both sides, so it is kept in the column of its x; likewise
// for its height.
void Racs::epites(std::int32_t szel, std::int32_t mag) {
    szel_ = szel;
    mag_ = mag;
    lepes_ = kezdolepes;
    const std::int64_t hatar = std::clamp<std::int64_t>(
        cellak_dobozonkent * std::int64_t(dobozok_.size()), legkevesebbcella, legtobbcella);
    while (std::int64_t(cellaszam(szel, lepes_)) * cellaszam(mag, lepes_) > hatar) {
        ++lepes_;
    }
    oszlopok_ = cellaszam(szel, lepes_);
    sorok_ = cellaszam(mag, lepes_);
    torolt_.clear();
    hozzaadott_ = 0;
    kulon_.clear();
    kezdet_.assign(std::size_t(oszlopok_) * std::size_t(sorok_) + 1, 0);
    helyek_.clear();
    for (std::uint32_t id = 0; id < dobozok_.size(); ++id) {
        const Doboz& d = dobozok_[id];
        const Tartomany t = cellak(d.x, d.y, std::int64_t(d.x) + std::max(d.w, 1) - 1,
                                   std::int64_t(d.y) + std::max(d.h, 1) - 1);
        const std::int64_t db = std::int64_t(t.x1 - t.x0 + 1) * (t.y1 - t.y0 + 1);
        if (tulcsordul(d) || db > nagydoboz) {
            kulon_.push_back({d, id});
            helyek_.push_back({0, 0, -1, -1});
            continue;
        }
        helyek_.push_back(t);
        for (int cy = t.y0; cy <= t.y1; ++cy) {
            for (int cx = t.x0; cx <= t.x1; ++cx) {
                ++kezdet_[std::size_t(cy) * std::size_t(oszlopok_) + std::size_t(cx) + 1];
            }
        }
    }
    for (std::size_t c = 1; c < kezdet_.size(); ++c) {
        kezdet_[c] += kezdet_[c - 1];
    }
    // A box no larger than a cell lies in at most four: room for that from
    // the first build on keeps moving elements from growing it pass by pass.
    bejegyzesek_.reserve(4 * dobozok_.size());
    bejegyzesek_.resize(kezdet_.back());
    // Filled in id order, so each cell's ids come out ascending; the counts
    // are turned back into starts on the way.
    for (std::uint32_t id = 0; id < dobozok_.size(); ++id) {
        const Tartomany& t = helyek_[id];
        for (int cy = t.y0; cy <= t.y1; ++cy) {
            for (int cx = t.x0; cx <= t.x1; ++cx) {
                const std::size_t c = std::size_t(cy) * std::size_t(oszlopok_) + std::size_t(cx);
                bejegyzesek_[kezdet_[c]++] = {dobozok_[id], id};
            }
        }
    }
    for (std::size_t c = kezdet_.size() - 1; c > 0; --c) {
        kezdet_[c] = kezdet_[c - 1];
    }
    kezdet_[0] = 0;
}

void Racs::torolve(std::size_t i) {
    assert(i + torolt_.size() < dobozok_.size());
    std::uint32_t id = std::uint32_t(i);
    auto hol = torolt_.begin();
    for (; hol != torolt_.end() && *hol <= id; ++hol) {
        ++id;
    }
    torolt_.insert(hol, id);
}

// Appended ids are the largest, so `kulon_` stays ascending.
void Racs::hozzaadva(const Doboz& d) {
    kulon_.push_back({d, std::uint32_t(dobozok_.size())});
    dobozok_.push_back(d);
    ++hozzaadott_;
}

// Inline, as every test starts here: a shot's test is a few cells.
inline Racs::Tartomany Racs::cellak(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                    std::int64_t y1) const {
    auto oszlop = [&](std::int64_t x) {
        return int(std::clamp<std::int64_t>(x >> lepes_, 0, oszlopok_ - 1));
    };
    auto sor = [&](std::int64_t y) {
        return int(std::clamp<std::int64_t>(y >> lepes_, 0, sorok_ - 1));
    };
    return {oszlop(x0), sor(y0), oszlop(x1), sor(y1)};
}

bool Racs::torolt(std::uint32_t id) const {
    return !torolt_.empty() && std::binary_search(torolt_.begin(), torolt_.end(), id);
}

std::size_t Racs::helye(std::uint32_t id) const {
    return id - std::size_t(std::lower_bound(torolt_.begin(), torolt_.end(), id) - torolt_.begin());
}

// Hands `vizsgal` the entries of every cell that `q` touches, then those
// that every test looks at; each run ascending by id. Stops as soon as
// `vizsgal` says it has what it needs.
template <class F>
void Racs::jeloltek(const Doboz& q, F&& vizsgal) const {
    const Tartomany t = cellak(q.x, q.y, std::int64_t(q.x) + q.w - 1, std::int64_t(q.y) + q.h - 1);
    for (int cy = t.y0; cy <= t.y1; ++cy) {
        for (int cx = t.x0; cx <= t.x1; ++cx) {
            const std::size_t c = std::size_t(cy) * std::size_t(oszlopok_) + std::size_t(cx);
            if (vizsgal(bejegyzesek_.data() + kezdet_[c], bejegyzesek_.data() + kezdet_[c + 1])) {
                return;
            }
        }
    }
    vizsgal(kulon_.data(), kulon_.data() + kulon_.size());
}

bool Racs::vanid(const Doboz& q) const {
    bool talalt = false;
    jeloltek(q, [&](const Bejegyzes* e, const Bejegyzes* vege) {
        for (; e != vege; ++e) {
            if (atfedes(q, e->d) && !torolt(e->id)) {
                talalt = true;
                return true;
            }
        }
        return false;
    });
    return talalt;
}

// The smallest id that overlaps is the first hit of the walk.
std::size_t Racs::elsohely(const Doboz& q) const {
    std::uint32_t legjobb = semmi;
    jeloltek(q, [&](const Bejegyzes* e, const Bejegyzes* vege) {
        for (; e != vege && e->id < legjobb; ++e) {
            if (atfedes(q, e->d) && !torolt(e->id)) {
                legjobb = e->id;
                break;
            }
        }
        return false;
    });
    return legjobb == semmi ? nincs : helye(legjobb);
}

// Every id that overlaps, ascending and each once: a box lies in several cells.
void Racs::osszes(const Doboz& q) const {
    talalt_.clear();
    jeloltek(q, [&](const Bejegyzes* e, const Bejegyzes* vege) {
        for (; e != vege; ++e) {
            if (atfedes(q, e->d) && !torolt(e->id)) {
                talalt_.push_back(e->id);
            }
        }
        return false;
    });
    std::sort(talalt_.begin(), talalt_.end());
    talalt_.erase(std::unique(talalt_.begin(), talalt_.end()), talalt_.end());
}
