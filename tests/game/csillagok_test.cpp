// The star field through whole-game scenes.
#include <gtest/gtest.h>

#include "game/csillagok.h"
#include "tests/game/scene.h"

namespace {

// Stars exactly on an edge stay; one pixel beyond, a star starts again from
// the centre with new speeds in the same pass.
TEST(Csillagmezo, TitleBurstSendsLeavingStarsBackToTheCentre) {
    const Scene j = run_scene(R"(
        desktop 640 480
        start
        advance 0
        set csillagok[0].xhely 636
        set csillagok[0].yhely 240
        set csillagok[0].xseb 5
        set csillagok[0].yseb 1
        set csillagok[1].xhely 632
        set csillagok[1].yhely 240
        set csillagok[1].xseb 8
        set csillagok[1].yseb -1
        set csillagok[2].xhely 100
        set csillagok[2].yhely 478
        set csillagok[2].xseb 1
        set csillagok[2].yseb 2
        set csillagok[3].xhely 100
        set csillagok[3].yhely 1
        set csillagok[3].xseb 1
        set csillagok[3].yseb -2
        rand 3 1 4 0 7 0 0 1
        paint
        state
    )");
    const auto& cs = j.last()["csillagok"];
    ASSERT_EQ(cs.size(), 22u);
    EXPECT_EQ(cs[0], (nlohmann::json{{"xhely", 320},
                                     {"yhely", 240},
                                     {"fajta", cs[0]["fajta"]},
                                     {"szin", cs[0]["szin"]},
                                     {"xseb", 4},
                                     {"yseb", -5}}));
    EXPECT_EQ(cs[1]["xhely"], 640);
    EXPECT_EQ(cs[1]["yhely"], 239);
    EXPECT_EQ(cs[2]["yhely"], 480);
    EXPECT_EQ(cs[3]["xhely"], 320);
    EXPECT_EQ(cs[3]["yhely"], 240);
    EXPECT_EQ(cs[3]["xseb"], -8);
    EXPECT_EQ(cs[3]["yseb"], 1);
}

TEST(Csillagmezo, TitleStarsAlwaysMoveOnBothAxes) {
    const Scene j = run_scene("seed 5\nstart\nadvance 3000\nstate\n");
    for (const auto& cs : j.last()["csillagok"]) {
        EXPECT_NE(cs["xseb"], 0);
        EXPECT_NE(cs["yseb"], 0);
        EXPECT_GE(cs["xhely"], 0);
        EXPECT_LE(cs["xhely"], 800);
        EXPECT_GE(cs["yhely"], 0);
        EXPECT_LE(cs["yhely"], 600);
    }
}

// A new game keeps the stars' shapes, colours and speeds at new places.
TEST(Csillagmezo, NewGameScattersTheSameStars) {
    const Scene j = run_scene("seed 9\nstart\nadvance 100\nstate\ndown A\nstate\n");
    const auto& elotte = j.states[0]["csillagok"];
    const auto& utana = j.states[1]["csillagok"];
    ASSERT_EQ(utana.size(), 22u);
    int athelyezett = 0;
    for (std::size_t i = 0; i < 22; ++i) {
        for (const char* mezo : {"fajta", "szin", "xseb", "yseb"}) {
            EXPECT_EQ(utana[i][mezo], elotte[i][mezo]) << i << " " << mezo;
        }
        athelyezett += utana[i]["xhely"] != elotte[i]["xhely"] ? 1 : 0;
    }
    EXPECT_GT(athelyezett, 15);
}

// In play the stars move only with the ship, 2 px the other way, and come
// back at the opposite edge on the line just inside it.
TEST(Csillagmezo, ScrollWrapsEachAxisByItsOwnRule) {
    const Scene j = run_scene(R"(
        desktop 640 480
        start
        down SPACE
        up SPACE
        clear ellensegek
        clear aknak
        clear csillagok
        add csillagok 639 100 0 0 1 1
        add csillagok 638 479 0 0 1 1
        add csillagok 10 10 0 0 1 1
        set jatekos.iranya 180
        down UP
        down LEFT
        rand 1000 2000
        advance 25
        state
        up UP
        up LEFT
        advance 500
        state
    )");
    const auto& cs = j.states[0]["csillagok"];
    // Up first: 479 + 2 > 480 comes back at y = 1 with x from the first draw,
    // then left: 639 + 2 > 640 comes back at x = 1 with y from the second.
    EXPECT_EQ(cs[1]["yhely"], 1);
    EXPECT_EQ(cs[1]["xhely"], 1000 % 640 + 2);
    EXPECT_EQ(cs[0]["xhely"], 1);
    EXPECT_EQ(cs[0]["yhely"], 2000 % (480 - 8) + 8);
    EXPECT_EQ(cs[2]["xhely"], 12);
    EXPECT_EQ(cs[2]["yhely"], 12);
    EXPECT_EQ(j.states[1]["csillagok"], cs);  // no motion, no scroll
}

// A screen 8 pixels tall, or a field of no width: where a star's new place is
// drawn modulo a size of 0 or less, the game divided by zero. The draw is
// still taken, so the draws after it come as before, and the place is 0.
TEST(Csillagmezo, ATinyFieldTakesEveryDrawAndGivesPlaceZero) {
    struct Eset {
        int szel, mag;
        Mozgas mozgas;
        int xhely, yhely;  // before
        int x, y;          // after
    };
    const Eset esetek[] = {
        {320, 8, Mozgas::balra, 319, 4, 1, 0},
        {320, 8, Mozgas::jobbra, 1, 4, 319, 0},
        {320, 5, Mozgas::balra, 319, 4, 1, 0},
        {320, 9, Mozgas::balra, 319, 4, 1, 8},
        {320, 100, Mozgas::jobbra, 1, 4, 319, 1234 % 92 + 8},
        {0, 8, Mozgas::fel, 0, 7, 0, 1},
        {0, 8, Mozgas::le, 0, 1, 0, 7},
    };
    for (const Eset& e : esetek) {
        Allapot a;
        a.ablakszel = e.szel;
        a.ablakmag = e.mag;
        Veletlen csak_a_csillagnak;
        a.csillagok.emplace_back(e.xhely, e.yhely, csak_a_csillagnak);
        a.veletlen.sorba(1234);
        a.veletlen.sorba(77);
        csillaggorgetes(a, e.mozgas);
        EXPECT_EQ(a.veletlen.sorban(), 1u) << e.szel << "x" << e.mag;
        EXPECT_EQ(a.csillagok[0].xhely, e.x) << e.szel << "x" << e.mag;
        EXPECT_EQ(a.csillagok[0].yhely, e.y) << e.szel << "x" << e.mag;
    }
    // The re-spread takes its two draws a star all the same.
    Allapot ures;
    ures.ablakszel = 0;
    ures.ablakmag = 0;
    kozepretoltes(ures);
    for (int i = 0; i < 2 * 22 + 1; ++i) {
        ures.veletlen.sorba(5);
    }
    szetszoras(ures);
    EXPECT_EQ(ures.veletlen.sorban(), 1u);
    for (const Csillag& cs : ures.csillagok) {
        EXPECT_EQ(cs.xhely, 0);
        EXPECT_EQ(cs.yhely, 0);
    }
}

}  // namespace
