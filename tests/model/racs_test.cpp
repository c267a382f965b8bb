// The collision grid against the walk over the whole list: random lists of
// thousands of boxes of every size and place, changed the ways the game and
// a script change them, and asked with random boxes after every change.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/allapot.h"
#include "model/lista.h"

namespace {

std::size_t first_by_walk(const std::vector<AknakKeppel>& lista, const Doboz& q) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (atfedes(q, doboza(lista[i]))) {
            return i;
        }
    }
    return Racs::nincs;
}

std::vector<std::size_t> all_by_walk(const std::vector<AknakKeppel>& lista, const Doboz& q) {
    std::vector<std::size_t> ki;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        if (atfedes(q, doboza(lista[i]))) {
            ki.push_back(i);
        }
    }
    return ki;
}

// Boxes as the game makes them, mostly, and as `add` may: off the field, far
// away, of no or negative size, larger than the field. Every sum stays within
// the range of the numbers, as `atfedes` needs.
class Dice {
  public:
    Dice(std::uint32_t mag, std::int32_t szel, std::int32_t magassag)
        : gen_(mag), szel_(szel), mag_(magassag) {}

    std::int32_t kozott(std::int32_t also, std::int32_t felso) {
        return std::uniform_int_distribution<std::int32_t>(also, felso)(gen_);
    }

    Doboz doboz() {
        const int fajta = kozott(0, 19);
        if (fajta < 12) {  // a mine on the field or just beyond its edges
            return {kozott(-20, szel_ + 20), kozott(-20, mag_ + 20), 15, 15};
        }
        if (fajta < 15) {
            return {kozott(-100, szel_ + 100), kozott(-100, mag_ + 100), kozott(-30, 120),
                    kozott(-30, 120)};
        }
        if (fajta < 17) {
            return {kozott(-(1 << 29), 1 << 29), kozott(-(1 << 29), 1 << 29), kozott(0, 40),
                    kozott(0, 40)};
        }
        return {kozott(-(1 << 29), 1 << 29), kozott(-(1 << 29), 1 << 29),
                kozott(-(1 << 29), 1 << 30), kozott(-(1 << 29), 1 << 30)};
    }

    std::mt19937& gen() { return gen_; }

  private:
    std::mt19937 gen_;
    std::int32_t szel_;
    std::int32_t mag_;
};

AknakKeppel mine_of(const Doboz& d) {
    return AknakKeppel(d.x, d.y, d.w, d.h);
}

TEST(Racs, AnswersWhatTheWalkAnswersThroughEveryChange) {
    struct Mezo {
        std::int32_t szel, mag;
    };
    // A fresh state's field of 0 x 0, small ones, the full desktop, and the
    // largest desktop, whose grid needs larger cells.
    for (const Mezo mezo :
         {Mezo{0, 0}, Mezo{64, 64}, Mezo{640, 480}, Mezo{1920, 1080}, Mezo{16384, 16384}}) {
        SCOPED_TRACE(testing::Message() << mezo.szel << " x " << mezo.mag);
        Dice d(20260101u + std::uint32_t(mezo.szel), mezo.szel, mezo.mag);
        std::vector<AknakKeppel> lista;
        for (int i = 0; i < 3000; ++i) {
            lista.push_back(mine_of(d.doboz()));
        }
        Racs racs;
        racs.igazit(lista, mezo.szel, mezo.mag);
        for (int lepes = 0; lepes < 4000; ++lepes) {
            const int mit = d.kozott(0, 99);
            if (mit < 10 && !lista.empty()) {  // a hit, told to the grid
                const auto i = std::size_t(d.kozott(0, std::int32_t(lista.size()) - 1));
                torol(lista, i);
                racs.torolve(i);
            } else if (mit < 15) {  // a mine laid, told to the grid
                lista.push_back(mine_of(d.doboz()));
                racs.hozzaadva(doboza(lista.back()));
            } else if (mit < 18 && !lista.empty()) {  // a script's set, then a phase begins
                lista[std::size_t(d.kozott(0, std::int32_t(lista.size()) - 1))].yh += 1;
                racs.igazit(lista, mezo.szel, mezo.mag);
            } else if (mit < 19) {  // a script's add, then a phase begins
                lista.push_back(mine_of(d.doboz()));
                racs.igazit(lista, mezo.szel, mezo.mag);
            } else if (mit == 19 && d.kozott(0, 40) == 0) {
                lista.clear();
                racs.igazit(lista, mezo.szel, mezo.mag);
            } else if (mit < 25) {  // a phase begins with nothing changed
                racs.igazit(lista, mezo.szel, mezo.mag);
            }
            // Shots, the ship, a new mine's place, and boxes of every other kind.
            const Doboz q = d.kozott(0, 3) == 0 ? d.doboz()
                                                : Doboz{d.kozott(-40, mezo.szel + 40),
                                                        d.kozott(-40, mezo.mag + 40), 10, 10};
            ASSERT_EQ(racs.elso(lista, q), first_by_walk(lista, q)) << "step " << lepes;
            ASSERT_EQ(racs.mind(lista, q), all_by_walk(lista, q)) << "step " << lepes;
            ASSERT_EQ(racs.van(lista, q), first_by_walk(lista, q) != Racs::nincs)
                << "step " << lepes;
        }
    }
}

// Boxes that share an edge do not overlap, and a box of no width still meets
// a box that spans its column: the grid keeps each exactly as the test does.
TEST(Racs, KeepsTheEdgesOfTheTest) {
    struct Eset {
        Doboz mine_of;
        Doboz kerdes;
        bool atfed;
    };
    const Eset esetek[] = {
        {{100, 100, 15, 15}, {90, 100, 10, 10}, false},      // touches its left side
        {{100, 100, 15, 15}, {91, 100, 10, 10}, true},       // one column inside
        {{100, 100, 15, 15}, {115, 100, 10, 10}, false},     // touches its right side
        {{100, 100, 15, 15}, {100, 115, 10, 10}, false},     // touches its bottom
        {{100, 100, 0, 15}, {95, 100, 10, 10}, true},        // no width: its column counts
        {{100, 100, -4, 15}, {95, 100, 10, 10}, true},       // a negative width too
        {{100, 100, -6, 15}, {95, 100, 10, 10}, false},      // but only so far
        {{100, 100, 15, 15}, {100, 100, 0, 10}, false},      // a query of no width
        {{-500, 1200, 15, 15}, {-495, 1205, 10, 10}, true},  // far off the field
        {{0, 0, 5000, 5000}, {1900, 1000, 10, 10}, true},    // larger than the field
    };
    for (const Eset& e : esetek) {
        std::vector<AknakKeppel> lista(20, AknakKeppel(3000, 3000, 15, 15));
        lista.insert(lista.begin() + 7, mine_of(e.mine_of));
        Racs racs;
        racs.igazit(lista, 1920, 1080);
        EXPECT_EQ(racs.elso(lista, e.kerdes), e.atfed ? std::size_t(7) : Racs::nincs)
            << e.mine_of.x << " " << e.mine_of.w << " / " << e.kerdes.x;
    }
}

// What the walk of `bejar` does when each element it meets among the hits is
// removed: the one behind a removed one is passed over.
TEST(Lista, WalkingTheHitsPassesOverWhatBejarPassesOver) {
    std::mt19937 gen(7);
    for (int kor = 0; kor < 2000; ++kor) {
        const std::size_t db = gen() % 12;
        std::vector<int> lista;
        std::vector<bool> talal;
        std::vector<std::size_t> talalatok;
        for (std::size_t i = 0; i < db; ++i) {
            lista.push_back(int(i));
            talal.push_back(gen() % 2 == 0);
            if (talal.back()) {
                talalatok.push_back(i);
            }
        }
        std::vector<int> bejart = lista;
        std::vector<int> kapott;
        bejar(bejart, [&](std::size_t i) {
            if (talal[std::size_t(bejart[i])]) {
                kapott.push_back(bejart[i]);
                torol(bejart, i);
            }
        });
        std::vector<int> utana = lista;
        std::vector<int> kapott2;
        talalatbejaras(talalatok, [&](std::size_t i) {
            kapott2.push_back(utana[i]);
            torol(utana, i);
        });
        ASSERT_EQ(kapott2, kapott) << "round " << kor;
        ASSERT_EQ(utana, bejart) << "round " << kor;
    }
}

}  // namespace
