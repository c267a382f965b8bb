// The game state's building blocks: the generator, the records' constructors,
// the list walk, the overlap test and the clearing of the lists.
#include <gtest/gtest.h>

#include "model/allapot.h"
#include "model/lista.h"

namespace {

// Takes the next db values, which moves v on: a second call continues where the first stopped.
std::vector<int> draws(Veletlen& v, int db) {
    std::vector<int> h;
    for (int i = 0; i < db; ++i) {
        h.push_back(v.rand());
    }
    return h;
}

// Fixed so that a change which shifts the draws is caught; seed 1 gives the
// C standard's own example sequence.
TEST(Veletlen, OneSeedGivesTheSameDrawsEverywhere) {
    struct Eset {
        std::uint32_t mag;
        std::vector<int> draws;
    };
    const Eset esetek[] = {
        {0, {0, 21468, 9988, 22117, 3498, 16927}},
        {1, {16838, 5758, 10113, 17515, 31051, 5627}},
        {7, {19564, 9806, 10868, 22674, 32531, 3365}},
    };
    for (const Eset& e : esetek) {
        Veletlen v;
        v.srand(e.mag);
        EXPECT_EQ(draws(v, 6), e.draws) << "seed " << e.mag;
    }
}

TEST(Veletlen, StaysWithinTheCLibraryRange) {
    Veletlen v;
    v.srand(12345);
    for (int i = 0; i < 100000; ++i) {
        const int r = v.rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, Veletlen::rand_max);
    }
}

TEST(Veletlen, QueuedValuesComeFirstAndTheSequenceResumes) {
    Veletlen sima;
    sima.srand(7);
    Veletlen sorolt;
    sorolt.srand(7);
    // Queued values come back as given. The 19564 and 9806 that follow are seed 7's first two
    // draws, as sima shows, so the queue used up none of the sequence.
    sorolt.sorba(99999);
    sorolt.sorba(3);
    EXPECT_EQ(draws(sorolt, 4), (std::vector<int>{99999, 3, 19564, 9806}));
    EXPECT_EQ(draws(sima, 2), (std::vector<int>{19564, 9806}));
}

TEST(Rekordok, StarTakesSixDrawsInOrder) {
    struct Eset {
        std::vector<int> draws;
        std::uint8_t fajta, szin;
        std::int8_t xseb, yseb;
    };
    // The draws go to fajta, szin, xseb and its sign, then yseb and its sign. The rows fit parity
    // for the first two and the draw modulo 8, plus 1, for a speed: in {2, 5, 12, 5, 13, 2}, 12
    // gives 4 + 1 = 5, kept positive by the odd 5, and 13 gives 5 + 1 = 6, negated by the even 2.
    const Eset esetek[] = {
        {{0, 0, 0, 0, 0, 0}, 0, 0, -1, -1},  // even sign draws negate
        {{1, 1, 7, 1, 7, 1}, 1, 1, 8, 8},
        {{3, 2, 15, 3, 8, 4}, 1, 0, 8, -1},
        {{2, 5, 12, 5, 13, 2}, 0, 1, 5, -6},
    };
    for (const Eset& e : esetek) {
        Veletlen v;
        for (int h : e.draws) {
            v.sorba(h);
        }
        const Csillag cs(10, 20, v);
        // Zero shows that the constructor used up all six queued values; one drawing fewer would
        // leave some behind.
        EXPECT_EQ(v.sorban(), 0u);
        EXPECT_EQ(cs.xhely, 10);
        EXPECT_EQ(cs.yhely, 20);
        EXPECT_EQ(cs.fajta, e.fajta);
        EXPECT_EQ(cs.szin, e.szin);
        EXPECT_EQ(cs.xseb, e.xseb);
        EXPECT_EQ(cs.yseb, e.yseb);
    }
}

TEST(Rekordok, StarSpeedIsNeverZero) {
    Veletlen v;
    v.srand(3);
    for (int i = 0; i < 10000; ++i) {
        const Csillag cs(0, 0, v);
        // Zero fails both branches: it is not at least 1, and not at most -1.
        ASSERT_TRUE(cs.xseb >= 1 ? cs.xseb <= 8 : cs.xseb >= -8 && cs.xseb <= -1);
        ASSERT_TRUE(cs.yseb >= 1 ? cs.yseb <= 8 : cs.yseb >= -8 && cs.yseb <= -1);
    }
}

TEST(Rekordok, ExplosionStartsWithOneDraw) {
    Veletlen v;
    // The first explosion must take just the 7 for the second to meet the 8; an odd draw starts at
    // sub-image 1, an even one at 2.
    v.sorba(7);
    v.sorba(8);
    const Robbanas paratlan(1, 2, v);
    const Robbanas paros(3, 4, v);
    EXPECT_EQ(paratlan.alkepe, 1);
    EXPECT_EQ(paros.alkepe, 2);
    EXPECT_EQ(paros.letezikido, 200);
    EXPECT_EQ(paros.alkepvaltido, 10);
    EXPECT_EQ(paros.xhely, 3);
    EXPECT_EQ(paros.yhely, 4);
}

TEST(Rekordok, EnemyKindsHaveTheirScoreAndSubImages) {
    // The third argument picks the score and the number of sub-images: 0 gives 15 and 1, while 1
    // and 2 both give 10 and 2. The fourth is the direction.
    const Ellenseg ufo(-30, 50, 0, 0, 30, 14);
    const Ellenseg aknazo(800, 60, 1, 1, 40, 20);
    const Ellenseg meduza(5, 6, 2, 0, 24, 26);
    EXPECT_EQ(ufo.pontoter, 15);
    EXPECT_EQ(ufo.alkepdb, 1);
    EXPECT_EQ(aknazo.pontoter, 10);
    EXPECT_EQ(aknazo.alkepdb, 2);
    EXPECT_EQ(meduza.pontoter, 10);
    EXPECT_EQ(meduza.alkepdb, 2);
    for (const Ellenseg* e : {&ufo, &aknazo, &meduza}) {
        EXPECT_EQ(e->alkepe, 1);
        EXPECT_EQ(e->alkepvaltido, 50);
    }
    EXPECT_EQ(aknazo.iranya, 1);
    EXPECT_EQ(aknazo.kepszel, 40);
    EXPECT_EQ(aknazo.kepmag, 20);
}

TEST(Rekordok, PickupTakesKindBeforeDirection) {
    // Kind and direction are both passed as plain integers, so a swap would still compile; unequal
    // values make it show.
    const Cucc c(1, 2, 1, 0, 16, 14);
    EXPECT_EQ(c.fajta, 1);
    EXPECT_EQ(c.iranya, 0);
}

TEST(Allapot, FreshStateHoldsTheLoadValues) {
    const Allapot a;
    EXPECT_EQ(a.jatekallapota, 0);
    EXPECT_FALSE(a.urhajoletezik);
    EXPECT_EQ(a.jatekoseletei, 3);
    EXPECT_EQ(a.jatuzemanyaga, 0);
    EXPECT_TRUE(a.levonhatjatuzemanyagot);
    EXPECT_EQ(a.jatekospontjai, 0u);
    EXPECT_EQ(a.jatekos.xhely, 0);
    EXPECT_EQ(a.jatekos.yhely, 0);
    EXPECT_EQ(a.jatekos.iranya, 0);
    EXPECT_EQ(a.jatekos.alkepe, 1);
    EXPECT_EQ(a.jatekos.mitcsinal, 0);
}

TEST(Allapot, PalyatorlesEmptiesTheListsOnly) {
    Allapot a;
    palyatorles(a);  // on empty lists: nothing to do
    a.aknak.emplace_back(1, 2, 3, 4);
    a.cuccok.emplace_back(1, 2, 0, 0, 3, 4);
    a.csillagok.emplace_back(1, 2, a.veletlen);
    a.ellensegek.emplace_back(1, 2, 0, 0, 3, 4);
    a.jatlovedekei.emplace_back(1, 2, 0);
    a.robbanasok.emplace_back(1, 2, a.veletlen);
    // The ship and the lives get values a fresh state does not have (40 against 0, 2 against 3),
    // so a clearing that reset them would be caught.
    a.jatekos = JatekosUrhajoja(40, 50);
    a.jatekos.mitcsinal = 1;
    a.jatekoseletei = 2;
    palyatorles(a);
    EXPECT_TRUE(a.aknak.empty() && a.cuccok.empty() && a.csillagok.empty() &&
                a.ellensegek.empty() && a.jatlovedekei.empty() && a.robbanasok.empty());
    EXPECT_EQ(a.jatekos.xhely, 40);
    EXPECT_EQ(a.jatekos.mitcsinal, 1);
    EXPECT_EQ(a.jatekoseletei, 2);
}

TEST(Atfedes, StrictOnEverySide) {
    struct Eset {
        int ax, ay, aw, ah, bx, by, bw, bh;
        bool atfed;
    };
    // Each row gives A's x, y, width and height, then B's. Sharing an edge is not enough: with B
    // covering 0 to 10, an A at 9 overlaps and an A at 10 does not.
    const Eset esetek[] = {
        {0, 0, 10, 10, 5, 5, 10, 10, true},
        {10, 0, 10, 10, 0, 0, 10, 10, false},  // A's left edge on B's right edge
        {9, 0, 10, 10, 0, 0, 10, 10, true},
        {0, 0, 10, 10, 10, 0, 5, 5, false},     // A's right edge on B's left edge
        {0, 10, 10, 10, 0, 0, 10, 10, false},   // stacked
        {0, 0, 10, 10, 10, 10, 10, 10, false},  // corners touch
        {2, 2, 1, 1, 0, 0, 10, 10, true},       // inside
        {0, 0, 0, 10, 0, 0, 10, 10, false},     // no width, on the edge
    };
    for (const Eset& e : esetek) {
        EXPECT_EQ(atfedes(e.ax, e.ay, e.aw, e.ah, e.bx, e.by, e.bw, e.bh), e.atfed)
            << e.ax << "," << e.ay << " " << e.aw << "x" << e.ah << " vs " << e.bx << "," << e.by
            << " " << e.bw << "x" << e.bh;
    }
}

// The element behind a removed one is passed over for the rest of the walk.
TEST(Lista, RemovalSkipsTheNextElement) {
    std::vector<int> lista = {1, 2, 3, 4, 5};
    std::vector<int> latott;
    bejar(lista, [&](std::size_t i) {
        latott.push_back(lista[i]);
        // At index 1 the 2 goes and 3 moves into its place; the walk steps on to index 2, now 4,
        // so 3 is never seen yet stays in the list. The walk must also end at the shrunken size of
        // four, or it would read past the last element.
        if (lista[i] == 2) {
            torol(lista, i);
        }
    });
    EXPECT_EQ(latott, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(lista, (std::vector<int>{1, 3, 4, 5}));
}

}  // namespace
