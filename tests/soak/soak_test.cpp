// Long play with random keys on the scripted platform, with the game's
// invariants checked after every tick and its pass. The keys come from a
// fixed seed, so a failure names the script line and replays exactly.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "app/sim/game_program.h"
#include "game/fajtak.h"
#include "platform/sim/sim_host.h"
#include "tests/support/random_play.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

// The first invariant that failed, if any.
struct Problem {
    std::string what;
    void operator()(bool holds, const std::string& description) {
        if (!holds && what.empty()) {
            what = description;
        }
    }
};

bool between(long long x, long long low, long long high) {
    return low <= x && x <= high;
}

void check_stars(const Allapot& a, Problem& problem) {
    problem(a.csillagok.size() == 22, "not 22 stars");
    for (const Csillag& cs : a.csillagok) {
        problem(between(cs.xhely, 0, width) && between(cs.yhely, 0, height),
                "a star off the field");
        problem(cs.fajta <= 1 && cs.szin <= 1, "a star's shape or colour");
        problem(cs.xseb != 0 && between(cs.xseb, -8, 8) && cs.yseb != 0 && between(cs.yseb, -8, 8),
                "a star's speed");
    }
}

void check_enemies(const Allapot& a, const Kepek& k, Problem& problem) {
    for (const Ellenseg& e : a.ellensegek) {
        const Ellensegleiras* kind = fajtaleiras(e);
        problem(kind != nullptr && e.iranya <= 1, "an enemy's kind or direction");
        if (kind == nullptr) {
            continue;
        }
        const Kepmeret size = merete(k, *kind);
        problem(e.kepszel == size.bmWidth && e.kepmag == size.bmHeight, "an enemy's size");
        problem(e.alkepdb == kind->alkepdb && e.pontoter == kind->pontoter,
                "an enemy's sub-images or score");
        problem(kind->animalt() ? (e.alkepe == 1 || e.alkepe == 2) : e.alkepe == 1,
                "an enemy's image");
        problem(between(e.alkepvaltido, 1, 50), "an enemy's animation counter");
        problem(between(e.xh, -e.kepszel - 4, width + e.kepszel), "an enemy off its path");
        problem(between(e.yh, -e.kepmag, height - 1), "an enemy's height");
    }
}

void check_the_rest(const Allapot& a, const Kepek& k, Problem& problem) {
    for (const Cucc& c : a.cuccok) {
        const Cuccleiras* kind = fajtaleiras(c);
        problem(kind != nullptr && c.iranya <= 1, "a pickup's kind or direction");
        const Kepmeret size = kind ? merete(k, *kind) : Kepmeret{};
        problem(c.kepszel == size.bmWidth && c.kepmag == size.bmHeight, "a pickup's size");
        problem(between(c.xh, -c.kepszel - 2, width + 2), "a pickup off the field");
    }
    for (const JatUrhLov& l : a.jatlovedekei) {
        problem(l.iranya == 0 || l.iranya == 180, "a shot's direction");
        problem(between(l.xhely, -40, width + 40) && between(l.yhely, 0, height + 10),
                "a shot off the field");
    }
    for (const AknakKeppel& m : a.aknak) {
        problem(m.kepszel == k.aknakkepe.width() && m.kepmag == k.aknakkepe.height(),
                "a mine's size");
        problem(between(m.xh, 0, width) && between(m.yh, -100, height + 100), "a mine far off");
    }
    for (const Robbanas& r : a.robbanasok) {
        problem(r.alkepe == 1 || r.alkepe == 2, "an explosion's image");
        problem(between(r.letezikido, 1, 200) && r.alkepvaltido == 10, "an explosion's age");
    }
}

std::string check(const Alkalmazas& p) {
    const Allapot& a = p.allapot;
    Problem problem;
    problem(a.jatekallapota <= 1, "the game state");
    problem(a.jatuzemanyaga <= 100, "fuel above 100");
    problem(a.jatekoseletei <= 254, "lives above 254");
    const JatekosUrhajoja& u = a.jatekos;
    problem(between(u.xhely, 0, width) && between(u.yhely, 0, height), "the ship off the field");
    problem((u.iranya == 0 || u.iranya == 180) && between(u.alkepe, -1, 1) &&
                between(u.mitcsinal, -1, 1),
            "the ship's facing or turn");
    check_stars(a, problem);
    check_enemies(a, p.kepek, problem);
    check_the_rest(a, p.kepek, problem);
    return problem.what;
}

// The game, with one more command: `check`, which fails the script at its
// line when an invariant does not hold.
class CheckedGame final : public sim::Program {
  public:
    CheckedGame(sim::SimHost& host, Alkalmazas& p) : game_(host, p), p_(p) {}
    int run() override { return game_.run(); }
    bool knows(std::string_view name) const override {
        return name == "check" || game_.knows(name);
    }
    std::optional<std::string> execute(const sim::Command& command, std::ostream& out) override {
        if (command.name() != "check") {
            return game_.execute(command, out);
        }
        ++checks;
        if (std::string what = check(p_); !what.empty()) {
            return "check: " + what;
        }
        return std::nullopt;
    }
    std::string state_line() override { return game_.state_line(); }
    int checks = 0;

  private:
    simtool::GameProgram game_;
    Alkalmazas& p_;
};

// The output of a long run, taken line by line and kept only as counts: the
// lines that begin with each pattern, and the peak memory each virtual hour.
class OutputCounter : public std::streambuf {
  public:
    explicit OutputCounter(std::vector<std::string> patterns)
        : patterns_(std::move(patterns)), counts_(patterns_.size()) {}
    std::size_t count(std::size_t pattern) const { return counts_[pattern]; }
    const std::vector<long>& peak_kib_by_hour() const { return peak_kib_by_hour_; }

  protected:
    int_type overflow(int_type c) override {
        if (c == '\n') {
            line_done();
        } else if (c != traits_type::eof() && line_.size() < 200) {
            line_.push_back(char(c));
        }
        return c == traits_type::eof() ? 0 : c;
    }

  private:
    void line_done() {
        for (std::size_t i = 0; i < patterns_.size(); ++i) {
            counts_[i] += line_.starts_with(patterns_[i]) ? 1 : 0;
        }
        // Each minute of play ends with `events`, whose trace ends so.
        if (line_ == "end" && ++minutes_ % 60 == 0) {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            peak_kib_by_hour_.push_back(usage.ru_maxrss);
        }
        line_.clear();
    }

    std::vector<std::string> patterns_;
    std::vector<std::size_t> counts_;
    std::string line_;
    int minutes_ = 0;
    std::vector<long> peak_kib_by_hour_;
};

// Half an hour in every test run; MIRVANTO_SOAK_HOURS=N (`make soak
// HOURS=N`) plays N hours instead, with the script made as it is read and
// the output only counted, so that memory stays flat however long it runs.
int soak_minutes() {
    const char* hours = std::getenv("MIRVANTO_SOAK_HOURS");
    return hours != nullptr && std::atoi(hours) > 0 ? std::atoi(hours) * 60 : 30;
}

TEST(Soak, RandomPlay) {
    const int minutes = soak_minutes();
    for (std::uint32_t seed : {20261220u}) {  // more seeds: more variety, more time
        const testsupport::RandomPlay play{seed, minutes, width, height, "check", "events"};
        testsupport::RandomPlaySource source(play);
        std::istream script(&source);
        OutputCounter counter(
            {"settimer 2 250", "question Elfogytak", "sound " + std::string(placcshang.fajl)});
        std::ostream out(&counter);
        std::ostringstream errors;
        sim::SimHost host(script, out, errors);
        auto p = std::make_unique<Alkalmazas>(host);
        CheckedGame game(host, *p);
        EXPECT_EQ(host.run(game), 0) << "seed " << seed << ": " << errors.str();
        EXPECT_EQ(game.checks, minutes * 60 * 40) << "seed " << seed;
        // The run went through several games, lost them and was asked again.
        EXPECT_GE(counter.count(0), 3u) << "seed " << seed;
        EXPECT_GE(counter.count(1), 3u) << "seed " << seed;
        EXPECT_GE(counter.count(2), 1u) << "seed " << seed;
        for (std::size_t hour = 0; hour < counter.peak_kib_by_hour().size(); ++hour) {
            std::cout << "seed " << seed << ", after hour " << hour + 1 << ": peak resident memory "
                      << counter.peak_kib_by_hour()[hour] / 1024 << " MiB\n";
        }
    }
}

}  // namespace
