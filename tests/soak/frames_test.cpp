// The frame pass that keeps its frame and draws and copies only what
// changed, and the one the scripted platform records and draws only when
// asked, held to the pass that clears, draws and copies the whole frame:
// long games with random keys, deaths and both questions answered both ways,
// on desktops of several sizes, compared frame by frame as they reach the
// window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "app/sim/game_program.h"
#include "platform/sim/sim_host.h"
#include "tests/support/random_play.h"
#include "tests/support/situation.h"

namespace {

// Four lanes of 64-bit words, so that a frame is read at memory speed.
std::uint64_t fingerprint(const gdi::Bitmap& b) {
    std::uint64_t lane[4] = {1, 2, 3, 4};
    for (int y = 0; y < b.height(); ++y) {
        const gdi::Pixel* row = b.row(y);
        int x = 0;
        for (; x + 8 <= b.width(); x += 8) {
            for (int k = 0; k < 4; ++k) {
                std::uint64_t word = 0;
                std::memcpy(&word, row + x + 2 * k, sizeof word);
                lane[k] = (lane[k] ^ word) * 0x100000001B3ull;
            }
        }
        for (; x < b.width(); ++x) {
            lane[0] = (lane[0] ^ row[x]) * 0x100000001B3ull;
        }
    }
    return lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3);
}

// Where a paint's frame goes: into a window that keeps it, as the real host's
// does, or to the scripted platform, which records it.
enum class Window { kept, scripted };

// The scripted platform, with each frame that reaches the window
// fingerprinted.
class WatchedWindow final : public sim::SimHost {
  public:
    WatchedWindow(std::istream& script, std::ostream& out, std::ostream& err, int width, int height,
                  Window kind)
        : SimHost(script, out, err), window_(gdi::Bitmap::color(width, height)), kind_(kind) {}

    platform::PaintTarget begin_paint() override {
        if (kind_ == Window::scripted) {
            return SimHost::begin_paint();
        }
        context_ = gdi::Context{};
        context_.select(&window_);
        const bool held = painted_;
        painted_ = true;
        return {context_, held};
    }
    void end_paint() override {
        if (kind_ == Window::scripted) {
            SimHost::end_paint();
            frames.push_back(fingerprint(*picture()));
        } else {
            frames.push_back(fingerprint(window_));
        }
    }

    std::vector<std::uint64_t> frames;

  private:
    gdi::Bitmap window_;
    Window kind_;
    gdi::Context context_;
    bool painted_ = false;
};

struct Game {
    Game(std::istream& script, int width, int height, Window kind, bool whole = false)
        : host(script, out, err, width, height, kind),
          p(std::make_unique<Alkalmazas>(host)),
          program(host, *p) {
        p->teljeskepkocka = whole;
    }
    int run() { return host.run(program); }

    testsupport::Situation look() const { return testsupport::situation(host, p->allapot); }

    std::ostringstream out;
    std::ostringstream err;
    WatchedWindow host;
    std::unique_ptr<Alkalmazas> p;
    simtool::GameProgram program;
};

struct Case {
    std::uint32_t seed;
    int minutes;
    int width;
    int height;
};

// The same frame by frame: a difference names the paint where it begins.
void expect_same_frames(const Game& game, const Game& whole) {
    EXPECT_EQ(game.out.str(), whole.out.str());
    ASSERT_EQ(game.host.frames.size(), whole.host.frames.size());
    for (std::size_t i = 0; i < whole.host.frames.size(); ++i) {
        ASSERT_EQ(game.host.frames[i], whole.host.frames[i]) << "paint " << i + 1;
    }
}

// On the smallest desktop the ship is lost often: there the game-over
// question comes again and again.
TEST(Frames, EveryFrameIsTheWholePasssFrame) {
    testsupport::RandomPlayer::Answers all;
    for (const Case c : {Case{31, 2, 640, 480}, Case{32, 6, 64, 64}, Case{33, 1, 1023, 767},
                         Case{34, 1, 333, 901}}) {
        const std::string name = "seed " + std::to_string(c.seed) + " at " +
                                 std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(name);
        // The player looks at the game that copies only what changed; the
        // whole pass then replays what it wrote.
        Game* watched = nullptr;
        testsupport::RandomPlayer player({c.seed, c.minutes, c.width, c.height, "events", ""},
                                         [&] { return watched->look(); });
        testsupport::LiveScript live([&] { return player.next_line(); });
        Game changed(live, c.width, c.height, Window::kept);
        watched = &changed;
        ASSERT_EQ(changed.run(), 0) << changed.err.str();
        EXPECT_GT(changed.host.frames.size(), std::size_t(c.minutes * 60 * 30));

        std::istringstream again(live.text());
        Game whole(again, c.width, c.height, Window::kept, true);
        ASSERT_EQ(whole.run(), 0) << whole.err.str();
        {
            SCOPED_TRACE("only what changed");
            expect_same_frames(changed, whole);
        }
        std::istringstream once_more(live.text());
        Game recorded(once_more, c.width, c.height, Window::scripted);
        ASSERT_EQ(recorded.run(), 0) << recorded.err.str();
        {
            SCOPED_TRACE("recorded");
            expect_same_frames(recorded, whole);
        }
        const auto& a = player.answers();
        all.quit_no += a.quit_no;
        all.quit_yes += a.quit_yes;
        all.game_over_yes += a.game_over_yes;
        all.game_over_no += a.game_over_no;
    }
    EXPECT_GE(all.quit_no, 1);
    EXPECT_GE(all.quit_yes, 1);
    EXPECT_GE(all.game_over_yes, 1);
    EXPECT_GE(all.game_over_no, 1);
}

}  // namespace
