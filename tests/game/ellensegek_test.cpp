// Enemies through whole-game scenes: spawning, leaving, animation, mines.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene.h"

namespace {

// An enemy record as `add` takes it.
std::string ellenseg(int xh, int yh, int w, int h, int fajta, int iranya, int alkepe = 1,
                     int alkepvaltido = 50) {
    return "add ellensegek " + std::to_string(xh) + " " + std::to_string(yh) + " " +
           std::to_string(w) + " " + std::to_string(h) + " " + std::to_string(fajta) + " " +
           (fajta == 0 ? "1 " : "2 ") + std::to_string(alkepe) + " " +
           std::to_string(alkepvaltido) + " " + std::to_string(iranya) + " " +
           (fajta == 0 ? "15" : "10") + "\n";
}

// The draws: 1 in 8, the kind by 5, the side by 2, the height.
TEST(Ellensegek, SpawnByKindAndSide) {
    struct Eset {
        const char* huzasok;
        int fajta;  // -1: nothing spawns
        int iranya;
        const char* kep;
    };
    const Eset esetek[] = {
        {"1 0 1 50", 0, 0, "ufo.bmp"},
        {"1 0 0 50", 0, 1, "ufo.bmp"},
        {"9 1 1 300", 1, 0, "aknazoufo1.bmp"},
        {"1 1 0 7", 1, 1, "aknazoufo1.bmp"},
        {"1 2 1 50", 2, 0, "meduza1.bmp"},
        {"17 7 0 451", 2, 1, "meduza1.bmp"},
        {"1 3", -1, 0, ""},
        {"1 4", -1, 0, ""},
        {"0", -1, 0, ""},
        {"2", -1, 0, ""},
    };
    for (const Eset& e : esetek) {
        const Scene j = run_scene(empty_game + "rand " + e.huzasok + "\ntimer 4\nstate\n");
        const auto& ellensegek = j.last()["ellensegek"];
        if (e.fajta < 0) {
            EXPECT_TRUE(ellensegek.empty()) << e.huzasok;
            continue;
        }
        ASSERT_EQ(ellensegek.size(), 1u) << e.huzasok;
        const auto& ujonc = ellensegek[0];
        const int w = j.last()["images"][e.kep][0];
        const int h = j.last()["images"][e.kep][1];
        const int magassag =
            std::stoi(std::string(e.huzasok).substr(std::string(e.huzasok).rfind(' ') + 1));
        EXPECT_EQ(ujonc["fajta"], e.fajta) << e.huzasok;
        EXPECT_EQ(ujonc["iranya"], e.iranya) << e.huzasok;
        EXPECT_EQ(ujonc["xh"], e.iranya == 0 ? -w : 640 + w) << e.huzasok;
        EXPECT_EQ(ujonc["yh"], magassag % (480 - h)) << e.huzasok;
        EXPECT_EQ(ujonc["kepszel"], w) << e.huzasok;
        EXPECT_EQ(ujonc["kepmag"], h) << e.huzasok;
        EXPECT_EQ(ujonc["alkepe"], 1) << e.huzasok;
        EXPECT_EQ(ujonc["alkepvaltido"], 50) << e.huzasok;
        EXPECT_EQ(ujonc["pontoter"], e.fajta == 0 ? 15 : 10) << e.huzasok;
    }
}

// An enemy image not shorter than the field would divide by zero or by a
// negative number in the height draw; it comes in at the top instead, and the
// draw is still taken, so the next spawn draws as it would have.
TEST(Ellensegek, ImageNotShorterThanTheFieldSpawnsAtTheTop) {
    const testsupport::WorkingDirectory folder;
    bitmap_file("meduza1.bmp", 24, 64, 0x8040C0);
    bitmap_file("ufo.bmp", 30, 90, 0x8040C0);
    const Scene j = run_scene(
        "desktop 64 64\nstart\ndown A\nclear ellensegek\nrand 1 2 1 33 1 0 0 33\n"
        "timer 4\ntimer 4\nstate\n");
    ASSERT_EQ(j.last()["images"]["meduza1.bmp"], (nlohmann::json{24, 64}));
    const auto& ellensegek = j.last()["ellensegek"];
    ASSERT_EQ(ellensegek.size(), 2u);
    EXPECT_EQ(ellensegek[0]["yh"], 0);
    EXPECT_EQ(ellensegek[0]["xh"], -24);
    EXPECT_EQ(ellensegek[1]["fajta"], 0);
    EXPECT_EQ(ellensegek[1]["yh"], 0);
    EXPECT_EQ(ellensegek[1]["xh"], 64 + 30);
}

TEST(Ellensegek, LeaveOnlyBeyondTheFarEdge) {
    struct Eset {
        int xh, iranya;
        bool marad;
    };
    // 36 pixels wide: leftwards, xh + 36 = 1 stays and 0 goes.
    const Eset esetek[] = {{640, 0, true}, {641, 0, false}, {-35, 1, true}, {-36, 1, false}};
    for (const Eset& e : esetek) {
        const Scene j =
            run_scene(empty_game + ellenseg(e.xh, 100, 36, 15, 0, e.iranya) + "paint\nstate\n");
        EXPECT_EQ(j.last()["ellensegek"].size(), e.marad ? 1u : 0u) << e.xh;
    }
}

// Speeds per pass: the UFO 4, the others 2; the one behind a removed enemy
// is not moved in that pass.
TEST(Ellensegek, SpeedsAndTheSkipBehindARemovedOne) {
    const Scene j =
        run_scene(empty_game + ellenseg(641, 100, 36, 15, 0, 0) + ellenseg(200, 100, 36, 15, 0, 0) +
                  ellenseg(300, 100, 36, 15, 0, 1) + ellenseg(300, 200, 40, 22, 1, 0) +
                  ellenseg(300, 300, 24, 28, 2, 1) + "rand 0\npaint\nstate\npaint\nstate\n");
    const auto xek = [&](std::size_t i) {
        std::vector<int> x;
        for (const auto& e : j.states[i]["ellensegek"]) {
            x.push_back(e["xh"]);
        }
        return x;
    };
    EXPECT_EQ(xek(0), (std::vector<int>{200, 296, 302, 298}));
    EXPECT_EQ(xek(1), (std::vector<int>{204, 292, 304, 296}));
}

// A new animated enemy shows its second image (sub-image 1) for 49 passes;
// the pass that brings the counter to 0 already shows the first.
TEST(Ellensegek, AnimationEveryFiftyPasses) {
    std::string script = empty_game + ellenseg(300, 300, 24, 28, 2, 1);
    for (int i = 0; i < 49; ++i) {
        script += "paint\n";
    }
    script += "state\npaint\nstate\n";
    const Scene j = run_scene(script);
    EXPECT_EQ(j.states[0]["ellensegek"][0]["alkepe"], 1);
    EXPECT_EQ(j.states[0]["ellensegek"][0]["alkepvaltido"], 1);
    EXPECT_EQ(j.states[1]["ellensegek"][0]["alkepe"], 2);
    EXPECT_EQ(j.states[1]["ellensegek"][0]["alkepvaltido"], 50);
}

// A mine-layer moving right from x = 200: after its move it stands at 202,
// and a mine would hang at (222, 322), the size of the mine image.
TEST(Ellensegek, MineLaying) {
    const std::string reteg = ellenseg(200, 300, 40, 22, 1, 0);
    struct Eset {
        const char* nev;
        std::string tobbi;  // what else lies about
        const char* huzas;
        int aknak;  // mines afterwards, the layer's included
    };
    // The mine image is 15 x 15 (checked below): its box is (222..236, 322..336).
    const Eset esetek[] = {
        {"chance hits", "", "1", 1},
        {"chance misses", "", "2", 0},
        {"another enemy below", ellenseg(230, 330, 30, 14, 0, 0), "1", 0},
        {"an enemy sharing an edge", ellenseg(237, 330, 30, 14, 0, 0), "1", 1},
        {"a mine in the way", "add aknak 230 330 15 15\n", "1", 1},
        {"a mine sharing an edge", "add aknak 222 337 15 15\n", "1", 2},
    };
    for (const Eset& e : esetek) {
        const Scene j =
            run_scene(empty_game + reteg + e.tobbi + "rand " + e.huzas + "\npaint\nstate\n");
        const auto& a = j.last();
        ASSERT_EQ(a["images"]["akna.bmp"], (nlohmann::json{15, 15}));
        EXPECT_EQ(a["aknak"].size(), std::size_t(e.aknak)) << e.nev;
        if (std::string(e.nev) == "chance hits") {
            EXPECT_EQ(a["aknak"][0],
                      (nlohmann::json{{"xh", 222}, {"yh", 322}, {"kepszel", 15}, {"kepmag", 15}}));
        }
    }
}

// At x = 1 (after the move) or with its right side on the field's edge, a
// mine-layer lays nothing, whatever the draw.
TEST(Ellensegek, NoMinesAtTheEdges) {
    for (const std::string& reteg :
         {ellenseg(3, 300, 40, 22, 1, 1), ellenseg(598, 300, 40, 22, 1, 0)}) {
        const Scene j = run_scene(empty_game + reteg + "rand 1\npaint\nstate\n");
        EXPECT_TRUE(j.last()["aknak"].empty()) << reteg;
    }
}

}  // namespace
