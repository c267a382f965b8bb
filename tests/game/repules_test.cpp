// Flight through whole-game scenes: bounds, fuel and turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/repules.h"
#include "tests/game/scene.h"

namespace {

// Timer 5 re-arms on its own rhythm, and on a beat it shares with the tick
// it comes after it: a unit every 525 ms, at 25, 550, ... 10000 ms: 20 units
// in 10 s however many keys are held.
TEST(Repules, HeldKeysBurnOneUnitPerRearm) {
    std::string script = empty_game + "down UP\ndown DOWN\ndown LEFT\n";
    for (int i = 0; i < 20; ++i) {
        script += "advance 500\nclear ellensegek\nclear aknak\n";
    }
    script += "state\n";
    const Scene j = run_scene(script);
    EXPECT_EQ(j.last()["jatuzemanyaga"], 100 - 20);
    EXPECT_EQ(j.last()["time"], 10000);
}

TEST(Repules, AStillShipBurnsNothing) {
    const Scene j = run_scene(empty_game + "advance 10000\nstate\n");
    EXPECT_EQ(j.last()["jatuzemanyaga"], 100);
    EXPECT_EQ(j.last()["levonhatjatuzemanyagot"], true);
    EXPECT_EQ(j.last()["timers"].count("5"), 0u);
}

struct BoundCase {
    const char* nev;
    std::string beallitas;  // set-up commands before the key goes down
    const char* billentyu;
    int xhely, yhely;  // after two ticks
    int uzemanyag;
    int mitcsinal;
    bool gorgetett;  // the stars moved
};

// Up and down test only the ship's own step; left and right test before
// anything else. Down and right use the window's outer size, not the field's.
TEST(Repules, BoundsOfTheFourKeys) {
    const BoundCase esetek[] = {
        {"up at 4", "set jatekos.yhely 4\n", "UP", 320, 4, 99, 0, true},
        {"up from 5", "set jatekos.yhely 5\n", "UP", 320, 1, 99, 0, true},
        {"down to the window", "window 10 20 610 420\nset jatekos.yhely 352\n", "DOWN", 320, 356,
         99, 0, true},
        {"left at 4", "set jatekos.iranya 180\nset jatekos.xhely 4\n", "LEFT", 4, 240, 100, 0,
         false},
        {"left from 5", "set jatekos.iranya 180\nset jatekos.xhely 5\n", "LEFT", 1, 240, 99, 0,
         true},
        {"no left turn at 4", "set jatekos.xhely 4\n", "LEFT", 4, 240, 100, 0, false},
        {"right to the window", "window 10 20 610 420\nset jatekos.xhely 552\n", "RIGHT", 556, 240,
         99, 0, true},
        {"no right turn there",
         "window 10 20 610 420\nset jatekos.xhely 556\nset jatekos.iranya 180\n", "RIGHT", 556, 240,
         100, 0, false},
    };
    for (const BoundCase& e : esetek) {
        const Scene j = run_scene(empty_game + e.beallitas + "state\ndown " + e.billentyu +
                                  "\nadvance 50\nstate\n");
        const auto& elotte = j.states[0];
        const auto& utana = j.states[1];
        EXPECT_EQ(utana["jatekos"]["xhely"], e.xhely) << e.nev;
        EXPECT_EQ(utana["jatekos"]["yhely"], e.yhely) << e.nev;
        EXPECT_EQ(utana["jatuzemanyaga"], e.uzemanyag) << e.nev;
        EXPECT_EQ(utana["jatekos"]["mitcsinal"], e.mitcsinal) << e.nev;
        EXPECT_EQ(utana["csillagok"] != elotte["csillagok"], e.gorgetett) << e.nev;
    }
}

// The window's rectangle may reach keretjobbra and keretlent beyond what shows
// of the field: from every start, the right and down bounds keep the whole
// 30 x 15 ship inside what shows, and from one of them it touches the edge.
TEST(Repules, TheBoundsKeepTheShipWithinTheRectangleLessTheReach) {
    constexpr int szel = 600;
    constexpr int mag = 400;
    int jobbszel = 0;
    int alsoszel = 0;
    for (int maradek = 0; maradek < urhajolepes; ++maradek) {
        const Scene j = run_scene(
            empty_game + "window 0 0 " + std::to_string(szel) + " " + std::to_string(mag) +
            "\nset jatekos.xhely " + std::to_string(szel - 60 + maradek) + "\nset jatekos.yhely " +
            std::to_string(mag - 60 + maradek) + "\ndown RIGHT\ndown DOWN\nadvance 300\nstate\n");
        const int x = j.last()["jatekos"]["xhely"];
        const int y = j.last()["jatekos"]["yhely"];
        EXPECT_LE(x + 30, szel - keretjobbra) << maradek;
        EXPECT_LE(y + 15, mag - keretlent) << maradek;
        jobbszel = std::max(jobbszel, x + 30);
        alsoszel = std::max(alsoszel, y + 15);
    }
    EXPECT_EQ(jobbszel, szel - keretjobbra);
    EXPECT_EQ(alsoszel, mag - keretlent);
}

// Facing right, LEFT held: the front view at the first turn step, facing left
// without flame at the second, and moving left from the next tick on.
TEST(Repules, LeftTurnTakesTwoTurnSteps) {
    const Scene j = run_scene(empty_game + R"(
        down LEFT
        advance 249
        state
        advance 1
        state
        advance 250
        state
        advance 25
        state
    )");
    const auto urhajo = [&](std::size_t i) { return j.states[i]["jatekos"]; };
    EXPECT_EQ(urhajo(0)["mitcsinal"], 1);
    EXPECT_EQ(urhajo(0)["alkepe"], 1);
    EXPECT_EQ(urhajo(1)["alkepe"], 0);
    EXPECT_EQ(urhajo(1)["iranya"], 0);
    EXPECT_EQ(urhajo(2)["alkepe"], 1);
    EXPECT_EQ(urhajo(2)["iranya"], 180);
    EXPECT_EQ(urhajo(2)["mitcsinal"], 0);
    EXPECT_EQ(urhajo(2)["xhely"], 320);
    EXPECT_EQ(urhajo(3)["xhely"], 316);
}

// With an empty tank every sideways key is a turn request, even toward the
// side the ship faces: it shows its front view every other turn step.
TEST(Repules, EmptyTankOnlyTurns) {
    const Scene j = run_scene(empty_game + R"(
        set jatuzemanyaga 0
        down RIGHT
        down UP
        advance 250
        state
        advance 250
        state
    )");
    EXPECT_EQ(j.states[0]["jatekos"]["alkepe"], 0);
    EXPECT_EQ(j.states[1]["jatekos"]["alkepe"], -1);
    EXPECT_EQ(j.states[1]["jatekos"]["iranya"], 0);
    EXPECT_EQ(j.states[1]["jatekos"]["xhely"], 320);
    EXPECT_EQ(j.states[1]["jatekos"]["yhely"], 240);
}

// A tap shorter than a tick still counts once.
TEST(Repules, ATapMovesTheShipOnce) {
    const Scene j = run_scene(empty_game + "tap UP\nadvance 100\nstate\n");
    EXPECT_EQ(j.last()["jatekos"]["yhely"], 236);
}

}  // namespace
