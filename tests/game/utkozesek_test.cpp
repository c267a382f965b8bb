// The ship's collisions and the pickups through whole-game scenes. The ship
// stands at (320, 240); its 30 x 15 box meets mines, its top-left 10 x 10
// meets enemies and pickups.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene.h"

namespace {

// A pixel of the ship's picture that no explosion of these scenes covers.
const std::string urhajopixel = "pixel 322 241\n";

TEST(Utkozesek, MineHitsTheWholeShipAndBurstsAroundIt) {
    const Scene j = run_scene(empty_game + R"(
        clear csillagok
        add aknak 349 254 10 10
        events
        paint
    )" + urhajopixel + "state\nevents\n");
    const auto& a = j.last();
    EXPECT_EQ(a["urhajoletezik"], false);
    EXPECT_EQ(a["jatekoseletei"], 2);
    EXPECT_TRUE(a["aknak"].empty());
    ASSERT_EQ(a["robbanasok"].size(), 10u);
    const std::pair<int, int> urhajo[] = {
        {313, 233}, {357, 233}, {335, 255}, {313, 262}, {357, 262}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(a["robbanasok"][i]["xhely"], urhajo[i].first) << i;
        EXPECT_EQ(a["robbanasok"][i]["yhely"], urhajo[i].second) << i;
    }
    EXPECT_EQ(a["robbanasok"][5]["xhely"], 342);  // then the mine's own burst
    EXPECT_EQ(a["timers"]["3"], 2000);
    EXPECT_EQ(j.pixels[0], "#000000");  // the ship is no longer drawn in that pass
    EXPECT_EQ(count_lines(j.traces[1], "sound utkozeshang.wav"), 1);
}

// The same corner against an enemy misses: only the ship's top-left counts.
TEST(Utkozesek, EnemyAtTheLowerRightCornerMisses) {
    const Scene j = run_scene(empty_game + R"(
        clear csillagok
        add ellensegek 353 254 10 10 0 1 1 50 1 15
        paint
    )" + urhajopixel + "state\n");
    EXPECT_EQ(j.last()["urhajoletezik"], true);
    EXPECT_EQ(j.last()["ellensegek"].size(), 1u);
    EXPECT_EQ(j.pixels[0], "#FFFFFF");
}

// Touching an enemy: the ship is still drawn in that pass, the burst is at
// the enemy alone, and the sound is the enemy's.
TEST(Utkozesek, EnemyHitBySound) {
    struct Eset {
        int fajta;
        const char* hang;
    };
    for (const Eset& e : {Eset{0, "sound utkozeshang.wav"}, Eset{1, "sound utkozeshang.wav"},
                          Eset{2, "sound placcshang.wav"}}) {
        const Scene j = run_scene(empty_game + "clear csillagok\nadd ellensegek 329 249 24 20 " +
                                  std::to_string(e.fajta) + " 2 1 50 1 10\nevents\npaint\n" +
                                  urhajopixel + "state\nevents\n");
        const auto& a = j.last();
        EXPECT_EQ(a["urhajoletezik"], false) << e.fajta;
        EXPECT_EQ(a["jatekoseletei"], 2) << e.fajta;
        EXPECT_EQ(a["robbanasok"].size(), 5u) << e.fajta;
        EXPECT_TRUE(a["ellensegek"].empty()) << e.fajta;
        EXPECT_EQ(j.pixels[0], "#FFFFFF") << e.fajta;
        ASSERT_FALSE(j.traces[1].empty());
        EXPECT_EQ(j.traces[1].back(), e.hang) << e.fajta;
    }
}

// Next to each other in the list, the second enemy is passed over; with one
// between them, both hit. Lives never wrap below 0: the game-over question
// follows.
TEST(Utkozesek, TwoEnemiesInOnePass) {
    const std::string ufo = "add ellensegek 324 240 30 14 0 1 1 50 1 15\n";
    const std::string messze = "add ellensegek 500 400 30 14 0 1 1 50 1 15\n";
    const Scene szomszedok = run_scene(empty_game + ufo + ufo + "paint\nstate\n");
    EXPECT_EQ(szomszedok.last()["jatekoseletei"], 2);
    EXPECT_EQ(szomszedok.last()["ellensegek"].size(), 1u);

    const Scene kozte = run_scene(empty_game + "set jatekoseletei 1\n" + ufo + messze + ufo +
                                  "events\npaint\nstate\nevents\nadvance 2025\nstate\n");
    EXPECT_EQ(kozte.states[0]["jatekoseletei"], 0);
    EXPECT_EQ(kozte.states[0]["ellensegek"].size(), 1u);
    EXPECT_EQ(count_lines(kozte.traces[1], "settimer 3 2000"), 2);
    EXPECT_EQ(kozte.states[1]["questions"],
              (nlohmann::json{"Elfogytak az eleteid. Ujrakezded a jatekot?"}));
}

// What cannot be used any more turns into 5 points.
TEST(Utkozesek, PickupCaps) {
    struct Eset {
        int fajta;
        const char* mezo;
        int elotte, utana, pont;
    };
    const Eset esetek[] = {
        {0, "jatekoseletei", 253, 254, 0},
        {0, "jatekoseletei", 254, 254, 5},
        {1, "jatuzemanyaga", 90, 100, 0},
        {1, "jatuzemanyaga", 91, 91, 5},
    };
    for (const Eset& e : esetek) {
        const Scene j = run_scene(empty_game + "set " + e.mezo + " " + std::to_string(e.elotte) +
                                  "\nadd cuccok 318 240 15 14 0 " + std::to_string(e.fajta) +
                                  "\nevents\npaint\nstate\nevents\n");
        const auto& a = j.last();
        EXPECT_EQ(a[e.mezo], e.utana) << e.mezo << " " << e.elotte;
        EXPECT_EQ(a["jatekospontjai"], e.pont) << e.mezo << " " << e.elotte;
        EXPECT_TRUE(a["cuccok"].empty());
        EXPECT_EQ(count_lines(j.traces[1], "sound felveszhang.wav"), 1);
    }
}

// The ship destroyed by an enemy still collects the pickup it touches in the
// same pass; the pickup's sound is then the last one, the one heard.
TEST(Utkozesek, PickupCollectedInThePassTheShipDies) {
    const Scene j = run_scene(empty_game + R"(
        set jatuzemanyaga 50
        add ellensegek 324 240 30 14 0 1 1 50 1 15
        add cuccok 318 240 15 14 0 1
        events
        paint
        state
        events
    )");
    EXPECT_EQ(j.last()["urhajoletezik"], false);
    EXPECT_EQ(j.last()["jatuzemanyaga"], 60);
    const auto& e = j.traces[1];
    EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()),
              (std::vector<std::string>{"sound utkozeshang.wav", "sound felveszhang.wav"}));
}

// A shot destroying an enemy and the ship taking a pickup in one pass: the
// pickup's sound comes last.
TEST(Utkozesek, LastSoundOfThePassIsThePickup) {
    const Scene j = run_scene(empty_game + R"(
        add ellensegek 100 100 30 14 0 1 1 50 1 15
        add jatlovedekei 95 105 0
        add cuccok 318 240 15 14 0 1
        rand 0 0 0 0 0 0
        events
        paint
        events
    )");
    EXPECT_EQ(j.traces[1], (std::vector<std::string>{"paint", "sound utkozeshang.wav",
                                                     "sound felveszhang.wav"}));
}

// Pickups drift 2 px a pass; leftwards one goes once its right side is at 0,
// rightwards one at exactly the field's width stays a pass longer. The one
// behind a removed pickup skips its drift.
TEST(Utkozesek, PickupsDriftAndLeave) {
    const Scene j = run_scene(empty_game + R"(
        set urhajoletezik 0
        add cuccok -13 50 15 14 1 0
        add cuccok 100 50 15 14 0 1
        add cuccok 638 50 15 14 0 1
        add cuccok -12 80 15 14 1 0
        paint
        state
        paint
        state
    )");
    const auto xek = [&](std::size_t i) {
        std::vector<int> x;
        for (const auto& c : j.states[i]["cuccok"]) {
            x.push_back(c["xh"]);
        }
        return x;
    };
    // -13 - 2 + 15 = 0 goes; 100 is passed over; 638 reaches 640 and stays;
    // -12 - 2 + 15 = 1 stays.
    EXPECT_EQ(xek(0), (std::vector<int>{100, 640, -14}));
    // 640 goes at 642, so -14 is passed over.
    EXPECT_EQ(xek(1), (std::vector<int>{102, -14}));
}

// While the ship is gone, pickups drift through its place; when it comes
// back onto a mine, the next pass destroys it again.
TEST(Utkozesek, NothingTouchesAnAbsentShip) {
    const Scene j = run_scene(empty_game + R"(
        set urhajoletezik 0
        add cuccok 318 240 15 14 0 1
        add aknak 320 240 15 15
        paint
        state
        set urhajoletezik 1
        paint
        state
    )");
    EXPECT_EQ(j.states[0]["cuccok"].size(), 1u);
    EXPECT_EQ(j.states[0]["aknak"].size(), 1u);
    EXPECT_EQ(j.states[1]["urhajoletezik"], false);
    EXPECT_TRUE(j.states[1]["aknak"].empty());
}

// After a mine hit the mine that moved into the freed place is drawn at
// once, and no mine is missing from the frame.
TEST(Utkozesek, MineAfterAHitIsStillDrawn) {
    const Scene j = run_scene(empty_game + R"(
        clear csillagok
        add aknak 320 240 15 15
        add aknak 100 300 15 15
        paint
        pixel 107 307
        state
    )");
    EXPECT_EQ(j.last()["aknak"].size(), 1u);
    EXPECT_NE(j.pixels[0], "#000000");
}

}  // namespace
