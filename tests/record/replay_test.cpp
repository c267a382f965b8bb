// Sessions recorded the way the real window records them replay exactly on
// the scripted platform: every expect holds, and the same messages reach the
// game in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/alkalmazas.h"
#include "app/allapotsor.h"
#include "app/sim/run_sim.h"
#include "tests/record/session_host.h"
#include "tests/record/traces.h"
#include "tests/support/catalogues.h"

namespace {

using recordtest::Session;
using recordtest::SessionHost;

struct Recorded {
    std::string script;
    std::vector<std::string> trace;
    int exit_code = 0;
    int holds = 0;
};

Recorded record(Session session) {
    std::unique_ptr<Alkalmazas> program;
    session.in_play = [&program] { return program->allapot.jatekallapota == 1; };
    SessionHost host(session);
    std::ostringstream script;
    loop::Recorder recorder(script);
    host.record(recorder);
    program = std::make_unique<Alkalmazas>(host);
    Kronikas kronikas;
    recorder.set_program({
        .heading = "# a recorded session\n",
        .state_line = [&](const platform::RunState& run) { return allapotsor(*program, run); },
        .news = [&] { return kronikas.ujdonsagok(program->allapot); },
    });
    Recorded recorded;
    recorded.exit_code = WinMain(host, *program);
    recorder.finish(recorded.exit_code);
    recorded.script = script.str();
    recorded.trace = host.trace;
    recorded.holds = host.holds;
    return recorded;
}

TEST(Replay, RecordedSessionsReplayMessageForMessage) {
    std::string all;
    int holds = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const Recorded recorded = record(Session{.seed = seed, .seconds = 90, .in_play = nullptr});
        // The heading, then the format it is written in, as the first command.
        EXPECT_TRUE(recorded.script.starts_with("# a recorded session\nformat 2\ndesktop "))
            << recorded.script.substr(0, 100);
        const simtool::SimResult replay = simtool::run_sim_script(recorded.script + "events\n");
        EXPECT_EQ(replay.status, 0) << "seed " << seed << ": " << replay.err;
        EXPECT_EQ(recordtest::message_lines(replay.out), recorded.trace) << "seed " << seed;
        all += recorded.script;
        holds += recorded.holds;
    }
    // Paused and held out of sight, and replayed exactly all the same.
    EXPECT_GE(holds, 12);
    // A session in the game's own words says nothing of its language, as
    // every recording did before there were others.
    EXPECT_EQ(all.find("\nlanguage "), std::string::npos);
    // Between them the sessions took every way the real loop differs.
    for (const char* shown : {"\nwait ", "\nstep\n", "\nstep ", "ms late", "\ntap ", "\nrepeat ",
                              "\nup ", "\npaint\n", "\nwindow ", "\nsyskey RETURN", "\nanswer no",
                              "answered yes", "\nclose\n", "\nexpect "}) {
        EXPECT_NE(all.find(shown), std::string::npos) << shown;
    }
}

// A session in English is recorded with its language, and replays in it:
// its questions answered with its own letters.
TEST(Replay, AnEnglishSessionReplaysInEnglish) {
    std::string all;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        const Recorded recorded = record(Session{.seed = seed,
                                                 .seconds = 90,
                                                 .in_play = nullptr,
                                                 .words = testsupport::built_catalogue("en")});
        EXPECT_NE(recorded.script.find("\nseed " + std::to_string(1700000000 + seed) +
                                       "\nlanguage en\nwindow "),
                  std::string::npos)
            << recorded.script.substr(0, 400);
        const simtool::SimResult replay =
            simtool::run_sim_script(recorded.script + "events\n", testsupport::built_catalogues());
        EXPECT_EQ(replay.status, 0) << "seed " << seed << ": " << replay.err;
        EXPECT_EQ(recordtest::message_lines(replay.out), recorded.trace) << "seed " << seed;
        all += recorded.script;
    }
    EXPECT_NE(all.find(" Y\n"), std::string::npos);  // down Y, or tap Y
    EXPECT_NE(all.find("answered yes"), std::string::npos);
}

}  // namespace
