// Half an hour of play with random keys on the scripted platform, with the
// game's invariants checked after every tick and its pass. The keys come from
// a fixed seed, so a failure names the script line and replays exactly.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/alkalmazas.h"
#include "platform/sim/sim_host.h"
#include "tools/mirvanto_sim/game_program.h"

namespace {

constexpr int szel = 640;
constexpr int mag = 480;

struct Hiba {
    std::string uzenet;
    void operator()(bool rendben, const std::string& mi) {
        if (!rendben && uzenet.empty()) {
            uzenet = mi;
        }
    }
};

bool kozott(long long x, long long also, long long felso) {
    return also <= x && x <= felso;
}

void csillagok(const Allapot& a, Hiba& hiba) {
    hiba(a.csillagok.size() == 22, "not 22 stars");
    for (const Csillag& cs : a.csillagok) {
        hiba(kozott(cs.xhely, 0, szel) && kozott(cs.yhely, 0, mag), "a star off the field");
        hiba(cs.fajta <= 1 && cs.szin <= 1, "a star's shape or colour");
        hiba(cs.xseb != 0 && kozott(cs.xseb, -8, 8) && cs.yseb != 0 && kozott(cs.yseb, -8, 8),
             "a star's speed");
    }
}

void ellensegek(const Allapot& a, const Kepek& k, Hiba& hiba) {
    for (const Ellenseg& e : a.ellensegek) {
        hiba(e.fajta <= 2 && e.iranya <= 1, "an enemy's kind or direction");
        const gdi::Bitmap& kep = e.fajta == 0   ? k.ufokepe
                                 : e.fajta == 1 ? k.aknasufokepe1
                                                : k.meduzakepe1;
        hiba(e.kepszel == kep.width() && e.kepmag == kep.height(), "an enemy's size");
        hiba(e.alkepdb == (e.fajta == 0 ? 1 : 2) && e.pontoter == (e.fajta == 0 ? 15 : 10),
             "an enemy's sub-images or score");
        hiba(e.fajta == 0 ? e.alkepe == 1 : (e.alkepe == 1 || e.alkepe == 2), "an enemy's image");
        hiba(kozott(e.alkepvaltido, 1, 50), "an enemy's animation counter");
        hiba(kozott(e.xh, -e.kepszel - 4, szel + e.kepszel), "an enemy off its path");
        hiba(kozott(e.yh, -e.kepmag, mag - 1), "an enemy's height");
    }
}

void tobbiek(const Allapot& a, const Kepek& k, Hiba& hiba) {
    for (const Cucc& c : a.cuccok) {
        const gdi::Bitmap& kep = c.fajta == 0 ? k.eletkepe : k.uatartkepe;
        hiba(c.fajta <= 1 && c.iranya <= 1, "a pickup's kind or direction");
        hiba(c.kepszel == kep.width() && c.kepmag == kep.height(), "a pickup's size");
        hiba(kozott(c.xh, -c.kepszel - 2, szel + 2), "a pickup off the field");
    }
    for (const JatUrhLov& l : a.jatlovedekei) {
        hiba(l.iranya == 0 || l.iranya == 180, "a shot's direction");
        hiba(kozott(l.xhely, -40, szel + 40) && kozott(l.yhely, 0, mag + 10),
             "a shot off the field");
    }
    for (const AknakKeppel& m : a.aknak) {
        hiba(m.kepszel == k.aknakkepe.width() && m.kepmag == k.aknakkepe.height(), "a mine's size");
        hiba(kozott(m.xh, 0, szel) && kozott(m.yh, -100, mag + 100), "a mine far off");
    }
    for (const Robbanas& r : a.robbanasok) {
        hiba(r.alkepe == 1 || r.alkepe == 2, "an explosion's image");
        hiba(kozott(r.letezikido, 1, 200) && r.alkepvaltido == 10, "an explosion's age");
    }
}

std::string ellenorzes(const Alkalmazas& p) {
    const Allapot& a = p.allapot;
    Hiba hiba;
    hiba(a.jatekallapota <= 1, "the game state");
    hiba(a.jatuzemanyaga <= 100, "fuel above 100");
    hiba(a.jatekoseletei <= 254, "lives above 254");
    const JatekosUrhajoja& u = a.jatekos;
    hiba(kozott(u.xhely, 0, szel) && kozott(u.yhely, 0, mag), "the ship off the field");
    hiba(
        (u.iranya == 0 || u.iranya == 180) && kozott(u.alkepe, -1, 1) && kozott(u.mitcsinal, -1, 1),
        "the ship's facing or turn");
    csillagok(a, hiba);
    ellensegek(a, p.kepek, hiba);
    tobbiek(a, p.kepek, hiba);
    return hiba.uzenet;
}

// The game, with one more command: `check`, which fails the script at its
// line when an invariant does not hold.
class Probajatek final : public sim::Program {
  public:
    Probajatek(sim::SimHost& host, Alkalmazas& p) : jatek_(host, p), p_(p) {}
    int run() override { return jatek_.run(); }
    bool knows(std::string_view nev) const override { return nev == "check" || jatek_.knows(nev); }
    std::optional<std::string> execute(const sim::Command& parancs, std::ostream& ki) override {
        if (parancs.name() != "check") {
            return jatek_.execute(parancs, ki);
        }
        ++ellenorzesek;
        if (std::string mi = ellenorzes(p_); !mi.empty()) {
            return "check: " + mi;
        }
        return std::nullopt;
    }
    int ellenorzesek = 0;

  private:
    simtool::GameProgram jatek_;
    Alkalmazas& p_;
};

// Arrows and CTRL held and released, taps, auto-repeat, now and then a key
// that starts a game on the title screen or answers a question (RETURN
// presses the focused button, which the arrows move). No ESC: the run never
// ends on its own.
std::string veletlenjatek(std::uint32_t mag_, int percek) {
    std::mt19937 gen(mag_);
    const char* billentyuk[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
    std::ostringstream s;
    s << "desktop " << szel << " " << mag << "\nseed " << mag_ << "\nstart\n";
    const int utemek = percek * 60 * 40;
    for (int i = 0; i < utemek; ++i) {
        const unsigned dobas = gen() % 100;
        const char* b = billentyuk[gen() % 5];
        if (dobas < 6) {
            s << "down " << b << "\n";
        } else if (dobas < 12) {
            s << "up " << b << "\n";
        } else if (dobas < 14) {
            s << "tap " << b << "\n";
        } else if (dobas < 18) {
            s << "repeat CTRL " << 1 + gen() % 3 << "\n";
        } else if (dobas == 18) {
            s << "down RETURN\nup RETURN\n";
        } else if (dobas == 19 && gen() % 10 == 0) {
            s << "paint\n";  // a paint of the system's own
        }
        s << "advance 25\ncheck\n";
    }
    return s.str();
}

std::size_t hanyszor(const std::string& szoveg, const std::string& minta) {
    std::size_t db = 0;
    for (std::size_t hol = szoveg.find(minta); hol != std::string::npos;
         hol = szoveg.find(minta, hol + 1)) {
        ++db;
    }
    return db;
}

TEST(Kitartas, HalfAnHourOfRandomPlay) {
    for (std::uint32_t mag_ : {20261220u}) {  // more seeds: more variety, more time
        std::istringstream script(veletlenjatek(mag_, 30) + "events\n");
        std::ostringstream ki;
        std::ostringstream hibak;
        sim::SimHost host(script, ki, hibak, "soak");
        auto p = std::make_unique<Alkalmazas>(host);
        Probajatek jatek(host, *p);
        EXPECT_EQ(host.run(jatek), 0) << "seed " << mag_ << ": " << hibak.str();
        EXPECT_EQ(jatek.ellenorzesek, 30 * 60 * 40) << "seed " << mag_;
        // The run went through several games, lost them and was asked again.
        const std::string nyomok = ki.str();
        EXPECT_GE(hanyszor(nyomok, "settimer 2 250"), 3) << "seed " << mag_;
        EXPECT_GE(hanyszor(nyomok, "question Elfogytak"), 3) << "seed " << mag_;
        EXPECT_GE(hanyszor(nyomok, "sound placcshang.wav"), 1) << "seed " << mag_;
    }
}

}  // namespace
