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
#include "app/sim/game_program.h"
#include "platform/sim/sim_host.h"

namespace {

// The game, with the grids on or off, and one more command: `digest`, which
// prints a digest of the last frame.
class Comparison final : public sim::Program {
  public:
    Comparison(sim::SimHost& host, Alkalmazas& p, bool walk) : game_(host, p), host_(host) {
        for (Racs* r : {&p.allapot.aknaracs, &p.allapot.ellensegracs, &p.allapot.cuccracs}) {
            r->bejarassal = walk;
        }
    }
    int run() override { return game_.run(); }
    bool knows(std::string_view name) const override {
        return name == "digest" || game_.knows(name);
    }
    std::optional<std::string> execute(const sim::Command& command, std::ostream& out) override {
        if (command.name() != "digest") {
            return game_.execute(command, out);
        }
        std::uint64_t h = 1469598103934665603u;
        if (const gdi::Bitmap* b = host_.picture()) {
            for (int y = 0; y < b->height(); ++y) {
                for (int x = 0; x < b->width(); ++x) {
                    h = (h ^ b->row(y)[x]) * 1099511628211u;
                }
            }
        }
        out << "digest " << h << "\n";
        return std::nullopt;
    }
    std::string state_line() override { return game_.state_line(); }

  private:
    simtool::GameProgram game_;
    sim::SimHost& host_;
};

class SceneWriter {
  public:
    SceneWriter(std::uint32_t seed, int width, int height)
        : gen_(seed), width_(width), height_(height) {
        s_ << "desktop " << width << " " << height << "\nseed " << seed
           << "\nstart\nadvance 0\ndown SPACE\nup SPACE\nset jatekoseletei 5\n";
    }

    int random(int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen_); }

    // Mostly on the 16-pixel grid that a long game fills, some anywhere and
    // of any size: off the field, below it, of no or negative size, huge.
    void mine() {
        const int kind = random(0, 9);
        if (kind < 7) {
            s_ << "add aknak " << 16 * random(0, width_ / 16) << " "
               << 16 * random(2, height_ / 16 + 1) << " 15 15\n";
        } else if (kind < 9) {
            s_ << "add aknak " << random(-60, width_ + 60) << " " << random(-60, height_ + 60)
               << " " << random(-20, 80) << " " << random(-20, 80) << "\n";
        } else {
            s_ << "add aknak " << random(-(1 << 28), 1 << 28) << " " << random(-(1 << 28), 1 << 28)
               << " " << random(0, 1 << 29) << " " << random(0, 1 << 29) << "\n";
        }
    }

    // Any kind anywhere, or a mine-layer in a band of the field, where many
    // lay mines and many shots meet them.
    void enemy(bool in_band = false) {
        const int kind = in_band && random(0, 3) ? 1 : random(0, 2);
        const int y = in_band ? random(height_ / 3, height_ / 2) : random(-20, height_);
        s_ << "add ellensegek " << random(-60, width_ + 60) << " " << y << " " << random(1, 60)
           << " " << random(1, 40) << " " << kind << " " << (kind ? 2 : 1) << " " << random(1, 2)
           << " " << random(1, 50) << " " << random(0, 1) << " " << (kind ? 10 : 15) << "\n";
    }

    // Mine-layers on top of one another: all of them offer the same spot,
    // so two that lay in one pass meet each other's mine.
    void stack(int count) {
        const int x = random(2, width_ / 2);
        const int y = random(0, height_ / 2);
        const int direction = random(0, 1);
        for (int i = 0; i < count; ++i) {
            s_ << "add ellensegek " << x << " " << y << " 36 20 1 2 1 50 " << direction << " 10\n";
        }
    }

    void pickup() {
        s_ << "add cuccok " << random(-20, width_ + 20) << " " << random(0, height_) << " "
           << random(0, 30) << " " << random(0, 30) << " " << random(0, 1) << " " << random(0, 1)
           << "\n";
    }

    void shot(bool in_band = false) {
        const int y = in_band ? random(height_ / 3, height_ / 2 + 40) : random(0, height_);
        s_ << "add jatlovedekei " << random(1, width_) << " " << y << " "
           << (random(0, 1) ? 0 : 180) << "\n";
    }

    // Random keys as in a game; now and then the stage is changed from
    // outside, between two messages, as a script may.
    void tick() {
        const char* keys[] = {"LEFT", "UP", "RIGHT", "DOWN", "CTRL"};
        const int roll = random(0, 99);
        const char* b = keys[random(0, 4)];
        if (roll < 8) {
            s_ << "down " << b << "\n";
        } else if (roll < 16) {
            s_ << "up " << b << "\n";
        } else if (roll < 26) {
            s_ << "repeat CTRL " << random(1, 4) << "\n";
        } else if (roll < 28) {
            s_ << "down RETURN\nup RETURN\n";
        } else if (roll < 31) {
            mine();
            enemy();
        } else if (roll < 33) {
            s_ << "set aknak[" << random(0, 1) << "].yh " << random(0, height_) << "\n";
        } else if (roll < 34) {
            s_ << "set jatekos.xhely " << random(0, width_) << "\nset jatekos.yhely "
               << random(0, height_) << "\n";
        } else if (roll < 35) {
            s_ << "clear cuccok\n";
        }
        s_ << "advance 25\nstate\nevents\ndigest\n";
    }

    std::string text() const { return s_.str(); }

  private:
    std::mt19937 gen_;
    int width_;
    int height_;
    std::ostringstream s_;
};

std::string run(const std::string& text, bool walk) {
    std::istringstream script(text);
    std::ostringstream out;
    std::ostringstream errors;
    sim::SimHost host(script, out, errors);
    auto p = std::make_unique<Alkalmazas>(host);
    Comparison program(host, *p, walk);
    EXPECT_EQ(host.run(program), 0) << errors.str();
    return out.str();
}

// Crowded mines on a 16-pixel grid, with some anywhere and of any size; or a
// band of mine-layers crossed by many shots, where several enemies fall and
// several mines are laid within one pass.
TEST(Racsjatek, CrowdedScenesGoAsTheWalkGoes) {
    struct Case {
        std::uint32_t seed;
        int width, height;
        int mines, enemies, shots;
        bool in_band;
    };
    for (const Case& e :
         {Case{11, 1024, 576, 2000, 60, 150, false}, Case{12, 640, 480, 200, 300, 300, true}}) {
        SceneWriter j(e.seed, e.width, e.height);
        for (int i = 0; i < e.mines; ++i) {
            j.mine();
        }
        for (int i = 0; i < e.enemies; ++i) {
            j.enemy(e.in_band);
        }
        for (int i = 0; i < 60; ++i) {
            j.pickup();
        }
        if (e.in_band) {
            j.stack(80);
            j.stack(80);
        }
        for (int i = 0; i < e.shots; ++i) {
            j.shot(e.in_band);
        }
        for (int i = 0; i < 160; ++i) {
            j.tick();
        }
        const std::string with_grids = run(j.text(), false);
        const std::string walked = run(j.text(), true);
        // The first line that differs, rather than two long texts.
        std::istringstream a(with_grids), b(walked);
        std::string sa, sb;
        int line = 0;
        while (std::getline(a, sa) && std::getline(b, sb)) {
            ++line;
            ASSERT_EQ(sa.substr(0, 2000), sb.substr(0, 2000))
                << "seed " << e.seed << ", line " << line;
            ASSERT_EQ(sa, sb) << "seed " << e.seed << ", line " << line;
        }
        EXPECT_EQ(with_grids.size(), walked.size()) << "seed " << e.seed;
        EXPECT_GT(line, 160 * 3) << "seed " << e.seed;
    }
}

}  // namespace
