// The frame pass on its own: what reaches the window, and that a paint in
// steady state asks nothing of the heap.
#include <gtest/gtest.h>

#include <iostream>

#include "app/alkalmazas.h"
#include "game/csillagok.h"
#include "game/jatekmenet.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/stand_in_host.h"

namespace {

class Kepkocka : public ::testing::Test {
  protected:
    Kepkocka() {
        p.allapot.ablakszel = 640;
        p.allapot.ablakmag = 480;
        spritekepites(p.kepek);
        kepbetoltes(p.kepek, std::cerr);
        kozepretoltes(p.allapot);
    }
    long festesek(int db) {
        const long elotte = allocation_count();
        for (int i = 0; i < db; ++i) {
            kepkocka(p);
        }
        return allocation_count() - elotte;
    }
    testsupport::StandInHost host{{.width = 640, .height = 480}};
    Alkalmazas p{host};
};

TEST_F(Kepkocka, TitlePassesAllocateNothingOnceWarm) {
    festesek(3);  // the title font and its glyphs, once
    EXPECT_EQ(festesek(50), 0);
}

// A busy scene whose lists neither grow nor shrink for these passes.
TEST_F(Kepkocka, PlayPassesAllocateNothingOnceWarm) {
    Jatek j{p.allapot, p.kepek, host};
    ujjatek(j);
    Allapot& a = p.allapot;
    a.ellensegek.clear();
    a.aknak.clear();
    a.ellensegek.emplace_back(100, 300, std::uint8_t(2), std::uint8_t(0), 24, 28);
    a.ellensegek.emplace_back(300, 100, std::uint8_t(0), std::uint8_t(1), 36, 15);
    a.aknak.emplace_back(500, 400, 15, 15);
    a.cuccok.emplace_back(200, 200, std::uint8_t(0), std::uint8_t(0), 15, 14);
    a.jatlovedekei.emplace_back(50, 50, 0);
    a.robbanasok.emplace_back(400, 400, a.veletlen);
    festesek(3);
    EXPECT_EQ(festesek(20), 0);
    EXPECT_EQ(a.ellensegek.size(), 2u);
    EXPECT_EQ(a.robbanasok.size(), 1u);
}

// The whole frame reaches the window, and every paint starts from black.
TEST_F(Kepkocka, EveryFrameStartsBlack) {
    Jatek j{p.allapot, p.kepek, host};
    ujjatek(j);
    p.allapot.ellensegek.clear();
    p.allapot.aknak.clear();
    p.allapot.csillagok.clear();
    p.allapot.jatlovedekei.emplace_back(100, 200, 0);
    kepkocka(p);
    EXPECT_EQ(host.window().pixel(110, 201), 0xFFFFFFu);  // the shot, moved to 108
    kepkocka(p);
    EXPECT_EQ(host.window().pixel(110, 201), 0u);         // no trail where it was
    EXPECT_EQ(host.window().pixel(118, 201), 0xFFFFFFu);  // now at 116
}

}  // namespace
