// Positions and sizes at the ends of their range, which only a script can
// set: the game's integers wrap around as on its own platform, and every
// phase runs over them without undefined behaviour (the sanitizer build
// stops at the first).
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tests/game/scene.h"

namespace {

constexpr long long legkisebb = std::numeric_limits<std::int32_t>::min();
constexpr long long legnagyobb = std::numeric_limits<std::int32_t>::max();
const long long szelsok[] = {legkisebb, legkisebb + 1, -1, 0, 300, legnagyobb - 1, legnagyobb};

std::string szam(long long v) {
    return std::to_string(v);
}

// Every kind of record at every pair of extreme values, then the ship flown
// and firing from each extreme, then the window's rectangle at its ends.
std::string szelsosegek() {
    std::string s = empty_game + "clear csillagok\n";
    int i = 0;
    for (long long x : szelsok) {
        for (long long meret : {legkisebb, -1LL, 0LL, 40LL, legnagyobb}) {
            const std::string y = szam(szelsok[i++ % std::size(szelsok)]);
            const std::string hely = szam(x) + " " + y + " " + szam(meret) + " " + szam(meret);
            for (const char* fajta_irany : {"0 2 1 1 0", "1 2 1 1 1", "2 2 2 1 7"}) {
                s += "add ellensegek " + hely + " " + fajta_irany + " 10\n";
            }
            s += "add aknak " + hely + "\nadd cuccok " + hely + " 0 0\nadd cuccok " + hely +
                 " 1 1\n";
            s += "add jatlovedekei " + szam(x) + " " + y + " 0\nadd jatlovedekei " + szam(x) + " " +
                 y + " 180\n";
            s += "add robbanasok " + szam(x) + " " + y + " 1 " + szam(meret) + " " + szam(meret) +
                 "\n";
            s += "add csillagok " + szam(x) + " " + y + " 1 0 -8 8\n";
        }
    }
    for (long long x : szelsok) {
        for (long long y : szelsok) {
            s += "set jatekos.xhely " + szam(x) + "\nset jatekos.yhely " + szam(y) +
                 "\nset urhajoletezik 1\nset jatekoseletei 200\nset jatuzemanyaga 100\n"
                 "set jatekos.iranya 180\ntap CTRL\nset jatekos.iranya 0\ntap CTRL\n"
                 "down LEFT\ndown UP\nadvance 25\nup LEFT\nup UP\n"
                 "down RIGHT\ndown DOWN\nadvance 25\nup RIGHT\nup DOWN\n";
        }
    }
    for (const char* ablak : {"-2147483648 -2147483648 2147483647 2147483647",
                              "2147483647 2147483647 -2147483648 -2147483648"}) {
        s += std::string("window ") + ablak +
             "\nset jatekos.xhely 300\nset jatekos.yhely 200\nset urhajoletezik 1\n"
             "down RIGHT\ndown DOWN\nadvance 50\nup RIGHT\nup DOWN\n"
             "down LEFT\ndown UP\nadvance 50\nup LEFT\nup UP\n";
    }
    return s + "advance 2500\nstate\n";
}

TEST(Tulcsordulas, EveryPhaseRunsOverValuesAtTheEndsOfTheirRange) {
    const Scene j = run_scene(szelsosegek());
    EXPECT_EQ(j.status, 0) << j.err;
    EXPECT_EQ(j.last()["csillagok"].size(), 35u);
}

// The title stars too: one pushed past the largest x comes out at the
// smallest, which is off the field, and starts again from the centre.
TEST(Tulcsordulas, TitleStarsPastTheLargestIntStartAgain) {
    const Scene j = run_scene(
        "desktop 640 480\nstart\nadvance 0\nclear csillagok\n"
        "add csillagok 2147483647 -2147483648 1 0 8 -8\nrand 1 0 1 0\npaint\nstate\n");
    EXPECT_EQ(j.last()["csillagok"][0]["xhely"], 320);
    EXPECT_EQ(j.last()["csillagok"][0]["yhely"], 240);
}

// Wrapped as two's complement, exactly.
TEST(Tulcsordulas, ValuesWrapAround) {
    const Scene j = run_scene(empty_game +
                              "set jatekos.xhely 2147483637\ntap CTRL\nstate\n"
                              "add robbanasok 0 0 1 -2147483648 10\npaint\nstate\n");
    // The shot starts 30 px right of the ship.
    ASSERT_EQ(j.states[0]["jatlovedekei"].size(), 1u);
    EXPECT_EQ(j.states[0]["jatlovedekei"][0]["xhely"], legkisebb + 19);
    // An explosion's lifetime that goes below the smallest int lives on.
    ASSERT_EQ(j.last()["robbanasok"].size(), 1u);
    EXPECT_EQ(j.last()["robbanasok"][0]["letezikido"], legnagyobb);
}

}  // namespace
