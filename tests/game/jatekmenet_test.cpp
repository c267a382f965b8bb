// Game flow through whole-game scenes: starting, quitting, losing the ship,
// and the two questions.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene.h"

namespace {

// A mine right on the ship: the next pass destroys it.
const std::string aknara = "add aknak 320 240 16 16\nadvance 25\n";

const std::string kilepeskerdes = "question Biztosan ki akarsz lepni?";
const std::string jatekvegekerdes = "question Elfogytak az eleteid. Ujrakezded a jatekot?";

TEST(Jatekmenet, CtrlOnTheTitleStartsAGameAndFiresNothing) {
    const Scene j = run_scene(
        "start\nadvance 0\nevents\ndown CTRL\nstate\nevents\n"
        "repeat CTRL\nstate\nevents\n");
    EXPECT_EQ(j.states[0]["jatekallapota"], 1);
    EXPECT_TRUE(j.states[0]["jatlovedekei"].empty());
    EXPECT_EQ(j.traces[1],
              (std::vector<std::string>{"key 0x11", "settimer 2 250", "settimer 4 500"}));
    // The repeat is a play-state key: it fires.
    EXPECT_EQ(j.states[1]["jatlovedekei"].size(), 1u);
    EXPECT_EQ(j.traces[2], (std::vector<std::string>{"key 0x11", "sound loveshang.wav"}));
}

// The new game: full tank, three lives, the ship at the centre, two mines,
// a UFO waiting left of the field at mid-height and a mine-layer a full
// image width right of it.
TEST(Jatekmenet, NewGameSetsTheStage) {
    // The re-spread draws two numbers a star; the mine-layer's height is next.
    std::string ujrahuzasok = "rand";
    for (int i = 0; i < 44; ++i) {
        ujrahuzasok += " 0";
    }
    const Scene j = run_scene("desktop 640 480\nstart\n" + ujrahuzasok + " 1000\ndown A\nstate\n");
    const auto& a = j.last();
    EXPECT_EQ(a["jatuzemanyaga"], 100);
    EXPECT_EQ(a["jatekoseletei"], 3);
    EXPECT_EQ(a["jatekospontjai"], 0);
    EXPECT_EQ(a["urhajoletezik"], true);
    EXPECT_EQ(a["jatekos"]["xhely"], 320);
    EXPECT_EQ(a["jatekos"]["yhely"], 240);
    const auto aknakep = a["images"]["akna.bmp"];
    ASSERT_EQ(a["aknak"].size(), 2u);
    EXPECT_EQ(a["aknak"][0],
              (nlohmann::json{
                  {"xh", 100}, {"yh", 100}, {"kepszel", aknakep[0]}, {"kepmag", aknakep[1]}}));
    EXPECT_EQ(a["aknak"][1]["yh"], 200);
    const auto ufo = a["images"]["ufo.bmp"];
    const auto aknazo = a["images"]["aknazoufo1.bmp"];
    ASSERT_EQ(a["ellensegek"].size(), 2u);
    EXPECT_EQ(a["ellensegek"][0]["xh"], -ufo[0].get<int>());
    EXPECT_EQ(a["ellensegek"][0]["yh"], 240);
    EXPECT_EQ(a["ellensegek"][0]["iranya"], 0);
    EXPECT_EQ(a["ellensegek"][1]["fajta"], 1);
    EXPECT_EQ(a["ellensegek"][1]["iranya"], 1);
    EXPECT_EQ(a["ellensegek"][1]["xh"], 640 + aknazo[0].get<int>());
    EXPECT_EQ(a["ellensegek"][1]["yh"], 1000 % 480 - aknazo[1].get<int>());
    EXPECT_EQ(a["csillagok"][0]["xhely"], 0);
    EXPECT_EQ(a["timers"], (nlohmann::json{{"1", 25}, {"2", 250}, {"4", 500}}));
}

TEST(Jatekmenet, EscOnTheTitleEndsAtOnce) {
    const Scene j = run_scene("start\nadvance 100\nevents\ndown ESC\nstate\nevents\n");
    EXPECT_EQ(j.last()["running"], false);
    EXPECT_EQ(j.last()["exit_code"], 0);
    EXPECT_EQ(j.traces[1],
              (std::vector<std::string>{"key 0x1b", "destroy", "killtimer 1", "killtimer 2",
                                        "killtimer 4", "killtimer 3", "killtimer 5", "quit 0"}));
}

TEST(Jatekmenet, EscInPlayAsksFirst) {
    const Scene j = run_scene(empty_game + R"(
        events
        down ESC
        state
        advance 100
        answer no
        state
        down ESC
        down I
        state
        events
    )");
    EXPECT_EQ(j.states[0]["questions"], (nlohmann::json{"Biztosan ki akarsz lepni?"}));
    EXPECT_EQ(j.states[0]["running"], true);
    EXPECT_TRUE(j.states[1]["questions"].empty());
    EXPECT_EQ(j.states[1]["running"], true);
    EXPECT_EQ(j.states[1]["time"], 100);  // the game went on under the question
    EXPECT_EQ(j.states[2]["running"], false);
    EXPECT_EQ(j.states[2]["exit_code"], 0);
    EXPECT_EQ(count_lines(j.traces[1], kilepeskerdes), 2);
    EXPECT_GE(count_lines(j.traces[1], "paint"), 4);
}

// With lives left the ship comes back where it was lost, 2000 ms later, with
// a full tank and the score back at 0.
TEST(Jatekmenet, RespawnWhereTheShipWasLost) {
    const Scene j = run_scene(empty_game + "set jatekospontjai 70\nset jatuzemanyaga 40\n" +
                              aknara + "state\nadvance 1999\nstate\nadvance 1\nstate\n");
    EXPECT_EQ(j.states[0]["urhajoletezik"], false);
    EXPECT_EQ(j.states[0]["jatekoseletei"], 2);
    EXPECT_EQ(j.states[0]["timers"]["3"], 2000);
    EXPECT_EQ(j.states[1]["urhajoletezik"], false);
    const auto& vissza = j.states[2];
    EXPECT_EQ(vissza["urhajoletezik"], true);
    EXPECT_EQ(vissza["jatuzemanyaga"], 100);
    EXPECT_EQ(vissza["jatekospontjai"], 0);
    EXPECT_EQ(vissza["jatekos"]["xhely"], 320);
    EXPECT_EQ(vissza["jatekos"]["yhely"], 240);
    EXPECT_EQ(vissza["timers"].count("3"), 0u);
}

TEST(Jatekmenet, GameOverYesGivesAFreshGameOnTheSameRhythm) {
    const Scene j = run_scene(empty_game + "set jatekoseletei 1\n" + aknara + R"(
        events
        advance 2000
        state
        answer yes
        state
        events
        advance 225
        events
        advance 250
        events
    )");
    EXPECT_EQ(j.states[0]["time"], 2025);
    EXPECT_EQ(j.states[0]["questions"],
              (nlohmann::json{"Elfogytak az eleteid. Ujrakezded a jatekot?"}));
    const auto& a = j.states[1];
    EXPECT_EQ(a["jatekallapota"], 1);
    EXPECT_EQ(a["urhajoletezik"], true);
    EXPECT_EQ(a["jatekoseletei"], 3);
    EXPECT_EQ(a["jatuzemanyaga"], 100);
    EXPECT_EQ(a["csillagok"].size(), 22u);
    EXPECT_EQ(a["aknak"].size(), 2u);
    EXPECT_EQ(a["ellensegek"].size(), 2u);
    EXPECT_TRUE(a["robbanasok"].empty());
    EXPECT_EQ(a["timers"], (nlohmann::json{{"1", 25}, {"2", 250}, {"4", 500}}));
    EXPECT_EQ(count_lines(j.traces[1], jatekvegekerdes), 1);
    EXPECT_EQ(count_lines(j.traces[1], "settimer 2 250"), 0);
    EXPECT_EQ(count_lines(j.traces[1], "settimer 4 500"), 0);
    // Timers 2 and 4 never stopped: still on the beats of the first game.
    EXPECT_EQ(count_lines(j.traces[2], "timer 2"), 1);  // at 2250
    EXPECT_EQ(count_lines(j.traces[3], "timer 4"), 1);  // at 2500
}

TEST(Jatekmenet, GameOverNoReturnsToTheTitle) {
    const Scene j = run_scene(empty_game + "set jatekoseletei 1\n" + aknara +
                              "advance 2000\nanswer no\nstate\nevents\n");
    const auto& a = j.last();
    EXPECT_EQ(a["jatekallapota"], 0);
    EXPECT_EQ(a["jatekoseletei"], 0);
    ASSERT_EQ(a["csillagok"].size(), 22u);
    for (const auto& cs : a["csillagok"]) {
        EXPECT_EQ(cs["xhely"], 320);
        EXPECT_EQ(cs["yhely"], 240);
    }
    EXPECT_TRUE(a["aknak"].empty() && a["ellensegek"].empty() && a["robbanasok"].empty());
    EXPECT_EQ(a["timers"], (nlohmann::json{{"1", 25}}));
    const auto& e = j.traces[0];
    EXPECT_EQ(std::vector<std::string>(e.end() - 2, e.end()),
              (std::vector<std::string>{"killtimer 2", "killtimer 4"}));
}

TEST(Jatekmenet, FailedGameOverQuestionLeavesTheShipGone) {
    const Scene j = run_scene(empty_game + "set jatekoseletei 1\n" + aknara +
                              "advance 2000\nanswer fail\nadvance 3000\nstate\n");
    EXPECT_EQ(j.last()["jatekallapota"], 1);
    EXPECT_EQ(j.last()["urhajoletezik"], false);
    EXPECT_TRUE(j.last()["questions"].empty());
}

// Two enemies on the ship, another between them in the list: both hit, two
// restarts of timer 3, one handler run.
TEST(Jatekmenet, TwoHitsInOnePassGiveOneRespawn) {
    const Scene j = run_scene(empty_game + R"(
        add ellensegek 320 240 30 14 0 1 1 50 0 15
        add ellensegek 0 0 30 14 0 1 1 50 0 15
        add ellensegek 320 240 30 14 0 1 1 50 0 15
        events
        advance 25
        state
        events
        advance 2000
        state
        events
    )");
    EXPECT_EQ(count_lines(j.traces[1], "settimer 3 2000"), 2);
    EXPECT_EQ(j.states[0]["jatekoseletei"], 1);
    EXPECT_EQ(j.states[0]["ellensegek"].size(), 1u);
    EXPECT_EQ(count_lines(j.traces[2], "timer 3"), 1);
    EXPECT_EQ(j.states[1]["urhajoletezik"], true);
}

// The ship lost under the quit question: the game-over question opens on top
// of it, and answering both ends the game.
TEST(Jatekmenet, GameOverQuestionOpensOverTheQuitQuestion) {
    const Scene j = run_scene(empty_game + R"(
        set jatekoseletei 1
        add aknak 320 240 16 16
        down ESC
        advance 2025
        state
        answer no
        state
        answer yes
        state
    )");
    EXPECT_EQ(j.states[0]["questions"],
              (nlohmann::json{"Biztosan ki akarsz lepni?",
                              "Elfogytak az eleteid. Ujrakezded a jatekot?"}));
    EXPECT_EQ(j.states[1]["questions"], (nlohmann::json{"Biztosan ki akarsz lepni?"}));
    EXPECT_EQ(j.states[1]["jatekallapota"], 0);
    EXPECT_EQ(j.states[2]["running"], false);
}

}  // namespace
