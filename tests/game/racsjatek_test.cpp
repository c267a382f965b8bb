// The collision grids in whole games: random crowded scenes played twice on
// the scripted platform, once with the grids and once with every test walking
// its whole list, must give the same state, the same events and the same
// frame after every pass.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/alkalmazas.h"
#include "platform/sim/sim_host.h"
#include "tools/mirvanto_sim/game_program.h"

namespace {

// The game, with the grids on or off, and one more command: `keret`, which
// prints a digest of the last frame.
class Osszeveto final : public sim::Program {
  public:
    Osszeveto(sim::SimHost& host, Alkalmazas& p, bool bejarassal) : jatek_(host, p), p_(p) {
        for (Racs* r : {&p.allapot.aknaracs, &p.allapot.ellensegracs, &p.allapot.cuccracs}) {
            r->bejarassal = bejarassal;
        }
    }
    int run() override { return jatek_.run(); }
    bool knows(std::string_view nev) const override { return nev == "keret" || jatek_.knows(nev); }
    std::optional<std::string> execute(const sim::Command& parancs, std::ostream& ki) override {
        if (parancs.name() != "keret") {
            return jatek_.execute(parancs, ki);
        }
        std::uint64_t h = 1469598103934665603u;
        const gdi::Bitmap& b = p_.Membitmap;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                h = (h ^ b.row(y)[x]) * 1099511628211u;
            }
        }
        ki << "keret " << h << "\n";
        return std::nullopt;
    }

  private:
    simtool::GameProgram jatek_;
    Alkalmazas& p_;
};

class Jelenetiro {
  public:
    Jelenetiro(std::uint32_t mag, int szel, int magassag) : gen_(mag), szel_(szel), mag_(magassag) {
        s_ << "desktop " << szel << " " << magassag << "\nseed " << mag
           << "\nstart\nadvance 0\ndown SPACE\nup SPACE\nset jatekoseletei 5\n";
    }

    int kozott(int also, int felso) {
        return std::uniform_int_distribution<int>(also, felso)(gen_);
    }

    // Mostly on the 16-pixel grid that a long game fills, some anywhere and
    // of any size: off the field, below it, of no or negative size, huge.
    void akna() {
        const int fajta = kozott(0, 9);
        if (fajta < 7) {
            s_ << "add aknak " << 16 * kozott(0, szel_ / 16) << " " << 16 * kozott(2, mag_ / 16 + 1)
               << " 15 15\n";
        } else if (fajta < 9) {
            s_ << "add aknak " << kozott(-60, szel_ + 60) << " " << kozott(-60, mag_ + 60) << " "
               << kozott(-20, 80) << " " << kozott(-20, 80) << "\n";
        } else {
            s_ << "add aknak " << kozott(-(1 << 28), 1 << 28) << " " << kozott(-(1 << 28), 1 << 28)
               << " " << kozott(0, 1 << 29) << " " << kozott(0, 1 << 29) << "\n";
        }
    }

    // Any kind anywhere, or a mine-layer in a band of the field, where many
    // lay mines and many shots meet them.
    void ellenseg(bool savban = false) {
        const int fajta = savban && kozott(0, 3) ? 1 : kozott(0, 2);
        const int y = savban ? kozott(mag_ / 3, mag_ / 2) : kozott(-20, mag_);
        s_ << "add ellensegek " << kozott(-60, szel_ + 60) << " " << y << " " << kozott(1, 60)
           << " " << kozott(1, 40) << " " << fajta << " " << (fajta ? 2 : 1) << " " << kozott(1, 2)
           << " " << kozott(1, 50) << " " << kozott(0, 1) << " " << (fajta ? 10 : 15) << "\n";
    }

    // Mine-layers on top of one another: all of them offer the same spot,
    // so two that lay in one pass meet each other's mine.
    void verem(int db) {
        const int x = kozott(2, szel_ / 2);
        const int y = kozott(0, mag_ / 2);
        const int irany = kozott(0, 1);
        for (int i = 0; i < db; ++i) {
            s_ << "add ellensegek " << x << " " << y << " 36 20 1 2 1 50 " << irany << " 10\n";
        }
    }

    void cucc() {
        s_ << "add cuccok " << kozott(-20, szel_ + 20) << " " << kozott(0, mag_) << " "
           << kozott(0, 30) << " " << kozott(0, 30) << " " << kozott(0, 1) << " " << kozott(0, 1)
           << "\n";
    }

    void lovedek(bool savban = false) {
        const int y = savban ? kozott(mag_ / 3, mag_ / 2 + 40) : kozott(0, mag_);
        s_ << "add jatlovedekei " << kozott(1, szel_) << " " << y << " " << (kozott(0, 1) ? 0 : 180)
           << "\n";
    }

    // Random keys as in a game; now and then the stage is changed from
    // outside, between two messages, as a script may.
    void utem() {
        const char* billentyuk[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
        const int dobas = kozott(0, 99);
        const char* b = billentyuk[kozott(0, 4)];
        if (dobas < 8) {
            s_ << "down " << b << "\n";
        } else if (dobas < 16) {
            s_ << "up " << b << "\n";
        } else if (dobas < 26) {
            s_ << "repeat CTRL " << kozott(1, 4) << "\n";
        } else if (dobas < 28) {
            s_ << "down RETURN\nup RETURN\n";
        } else if (dobas < 31) {
            akna();
            ellenseg();
        } else if (dobas < 33) {
            s_ << "set aknak[" << kozott(0, 1) << "].yh " << kozott(0, mag_) << "\n";
        } else if (dobas < 34) {
            s_ << "set jatekos.xhely " << kozott(0, szel_) << "\nset jatekos.yhely "
               << kozott(0, mag_) << "\n";
        } else if (dobas < 35) {
            s_ << "clear cuccok\n";
        }
        s_ << "advance 25\nstate\nevents\nkeret\n";
    }

    std::string szoveg() const { return s_.str(); }

  private:
    std::mt19937 gen_;
    int szel_;
    int mag_;
    std::ostringstream s_;
};

std::string futas(const std::string& szoveg, bool bejarassal) {
    std::istringstream script(szoveg);
    std::ostringstream ki;
    std::ostringstream hibak;
    sim::SimHost host(script, ki, hibak, "racs");
    auto p = std::make_unique<Alkalmazas>(host);
    Osszeveto program(host, *p, bejarassal);
    EXPECT_EQ(host.run(program), 0) << hibak.str();
    return ki.str();
}

// Crowded mines on a 16-pixel grid, with some anywhere and of any size; or a
// band of mine-layers crossed by many shots, where several enemies fall and
// several mines are laid within one pass.
TEST(Racsjatek, CrowdedScenesGoAsTheWalkGoes) {
    struct Eset {
        std::uint32_t mag;
        int szel, magassag;
        int aknak, ellensegek, lovedekek;
        bool savban;
    };
    for (const Eset& e :
         {Eset{11, 1024, 576, 2000, 60, 150, false}, Eset{12, 640, 480, 200, 300, 300, true}}) {
        Jelenetiro j(e.mag, e.szel, e.magassag);
        for (int i = 0; i < e.aknak; ++i) {
            j.akna();
        }
        for (int i = 0; i < e.ellensegek; ++i) {
            j.ellenseg(e.savban);
        }
        for (int i = 0; i < 60; ++i) {
            j.cucc();
        }
        if (e.savban) {
            j.verem(80);
            j.verem(80);
        }
        for (int i = 0; i < e.lovedekek; ++i) {
            j.lovedek(e.savban);
        }
        for (int i = 0; i < 160; ++i) {
            j.utem();
        }
        const std::string racsos = futas(j.szoveg(), false);
        const std::string bejart = futas(j.szoveg(), true);
        // The first line that differs, rather than two long texts.
        std::istringstream a(racsos), b(bejart);
        std::string sa, sb;
        int sor = 0;
        while (std::getline(a, sa) && std::getline(b, sb)) {
            ++sor;
            ASSERT_EQ(sa.substr(0, 2000), sb.substr(0, 2000))
                << "seed " << e.mag << ", line " << sor;
            ASSERT_EQ(sa, sb) << "seed " << e.mag << ", line " << sor;
        }
        EXPECT_EQ(racsos.size(), bejart.size()) << "seed " << e.mag;
        EXPECT_GT(sor, 160 * 3) << "seed " << e.mag;
    }
}

}  // namespace
