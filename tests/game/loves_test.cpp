// Shots through whole-game scenes: firing, flight, hits and drops.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene.h"

namespace {

std::vector<int> x_values(const nlohmann::json& lista, const char* mezo) {
    std::vector<int> x;
    for (const auto& elem : lista) {
        x.push_back(elem[mezo]);
    }
    return x;
}

TEST(Loves, FiredFromTheSideTheShipFaces) {
    const Scene j = run_scene(empty_game + R"(
        down CTRL
        state
        set jatekos.iranya 180
        repeat CTRL
        state
        set jatekos.alkepe 0
        repeat CTRL
        state
        events
    )");
    EXPECT_EQ(j.states[0]["jatlovedekei"],
              (nlohmann::json{{{"xhely", 350}, {"yhely", 250}, {"iranya", 0}}}));
    EXPECT_EQ(j.states[1]["jatlovedekei"][1],
              (nlohmann::json{{"xhely", 290}, {"yhely", 250}, {"iranya", 180}}));
    // The front view, halfway through a turn, fires nothing and plays nothing.
    EXPECT_EQ(j.states[2]["jatlovedekei"].size(), 2u);
    EXPECT_EQ(count_lines(j.traces[0], "sound loveshang.wav"), 2);
}

TEST(Loves, NoShotWhileTheShipIsGone) {
    const Scene j = run_scene(empty_game + "set urhajoletezik 0\ndown CTRL\nstate\nevents\n");
    EXPECT_TRUE(j.last()["jatlovedekei"].empty());
    EXPECT_EQ(count_lines(j.traces[0], "sound loveshang.wav"), 0);
}

// A shot is erased at the start of a pass once it stands at 0 or less, or
// beyond the field; the one behind an erased shot is not moved in that pass.
TEST(Loves, ShotsLeaveTheFieldAndSkipTheNext) {
    const Scene j = run_scene(empty_game + R"(
        add jatlovedekei 0 100 180
        add jatlovedekei 100 100 0
        add jatlovedekei 640 100 0
        add jatlovedekei 641 120 0
        add jatlovedekei 300 100 180
        paint
        state
    )");
    // 0 goes, 100 is passed over, 640 flies on, 641 goes and 300 is passed over.
    EXPECT_EQ(x_values(j.last()["jatlovedekei"], "xhely"), (std::vector<int>{100, 648, 300}));
}

// A leftwards shot fired with the ship at x <= 30 starts at x <= 0 and is
// erased without being moved or drawn.
TEST(Loves, LeftwardsShotFromTheLeftEdgeIsGoneAtOnce) {
    const Scene j = run_scene(empty_game + R"(
        set jatekos.iranya 180
        set jatekos.xhely 30
        down CTRL
        state
        paint
        state
    )");
    EXPECT_EQ(j.states[0]["jatlovedekei"][0]["xhely"], 0);
    EXPECT_TRUE(j.states[1]["jatlovedekei"].empty());
}

TEST(Loves, BurstAtADestroyedMine) {
    const Scene j = run_scene(empty_game + R"(
        add aknak 100 200 31 20
        add jatlovedekei 92 205 0
        events
        paint
        state
        events
    )");
    const auto& a = j.last();
    EXPECT_TRUE(a["aknak"].empty());
    EXPECT_TRUE(a["jatlovedekei"].empty());
    EXPECT_EQ(a["jatekospontjai"], 5);
    ASSERT_EQ(a["robbanasok"].size(), 5u);
    const std::pair<int, int> helyek[] = {{93, 193}, {124, 193}, {115, 210}, {93, 213}, {124, 213}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a["robbanasok"][i]["xhely"], helyek[i].first) << i;
        EXPECT_EQ(a["robbanasok"][i]["yhely"], helyek[i].second) << i;
        EXPECT_EQ(a["robbanasok"][i]["letezikido"], 199) << i;  // aged in the same pass
    }
    EXPECT_EQ(count_lines(j.traces[1], "sound utkozeshang.wav"), 1);
}

// Mines are searched first: a hit box over a mine and an enemy destroys only
// the mine; of two mines under one box, the first in the list.
TEST(Loves, MineBeforeEnemyAndFirstInTheList) {
    const Scene j = run_scene(empty_game + R"(
        add ellensegek 100 100 30 14 0 1 1 50 1 15
        add aknak 200 300 20 20
        add aknak 100 100 20 20
        add aknak 105 105 20 20
        add jatlovedekei 95 105 0
        paint
        state
    )");
    const auto& a = j.last();
    EXPECT_EQ(a["jatekospontjai"], 5);
    EXPECT_EQ(a["ellensegek"].size(), 1u);
    EXPECT_EQ(x_values(a["aknak"], "xh"), (std::vector<int>{200, 105}));
}

// A box that only shares an edge is not hit: the shot's left edge, after its
// move, on the mine's right edge.
TEST(Loves, SharingAnEdgeIsNoHit) {
    for (int x : {128, 127}) {
        const Scene j = run_scene(empty_game + "add aknak 100 100 20 20\nadd jatlovedekei " +
                                  std::to_string(x) + " 105 180\npaint\nstate\n");
        EXPECT_EQ(j.last()["aknak"].size(), x == 128 ? 1u : 0u) << x;
    }
}

// Score, sound and drop by kind. The five explosions draw first; the drop's
// chance is the next draw, and the pickup drifts in the same pass.
TEST(Loves, EnemyHitsScoreSoundAndDrop) {
    struct Eset {
        int fajta;
        const char* huzasok;
        int pont;
        const char* hang;
        int cucc;  // kind of the drop, -1: none
        const char* kep;
    };
    const Eset esetek[] = {
        {0, "0 0 0 0 0 1", 15, "sound utkozeshang.wav", 1, "pluszuzemanyag.bmp"},
        {0, "0 0 0 0 0 2", 15, "sound utkozeshang.wav", -1, ""},
        {1, "0 0 0 0 0 6", 10, "sound utkozeshang.wav", 1, "pluszuzemanyag.bmp"},
        {2, "0 0 0 0 0 11", 10, "sound placcshang.wav", 0, "pluszelet.bmp"},
        {2, "0 0 0 0 0 0", 10, "sound placcshang.wav", -1, ""},
    };
    for (const Eset& e : esetek) {
        const std::string fajta = std::to_string(e.fajta);
        const Scene j =
            run_scene(empty_game + "add ellensegek 100 100 30 14 " + fajta + " 2 1 50 1 " +
                      std::to_string(e.pont) + "\nadd jatlovedekei 95 105 0\nrand " + e.huzasok +
                      "\nevents\npaint\nstate\nevents\n");
        const auto& a = j.last();
        EXPECT_EQ(a["jatekospontjai"], e.pont) << e.fajta << e.huzasok;
        EXPECT_TRUE(a["ellensegek"].empty());
        EXPECT_EQ(count_lines(j.traces[1], e.hang), 1) << e.fajta;
        if (e.cucc < 0) {
            EXPECT_TRUE(a["cuccok"].empty()) << e.fajta << e.huzasok;
            continue;
        }
        ASSERT_EQ(a["cuccok"].size(), 1u) << e.fajta << e.huzasok;
        const auto& c = a["cuccok"][0];
        EXPECT_EQ(c["fajta"], e.cucc);
        EXPECT_EQ(c["iranya"], 1);
        EXPECT_EQ(c["xh"], 98);
        EXPECT_EQ(c["yh"], 100);
        EXPECT_EQ(c["kepszel"], a["images"][e.kep][0]);
        EXPECT_EQ(c["kepmag"], a["images"][e.kep][1]);
    }
}

// Shots fly on and hit while the ship is gone.
TEST(Loves, ShotsHitDuringTheRespawnPause) {
    const Scene j = run_scene(empty_game + R"(
        set urhajoletezik 0
        add aknak 100 100 20 20
        add jatlovedekei 95 105 0
        paint
        state
    )");
    EXPECT_EQ(j.last()["jatekospontjai"], 5);
}

}  // namespace
