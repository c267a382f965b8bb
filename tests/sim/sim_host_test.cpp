// The scripted platform's own rules, with a small stand-in program.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/sim/toy_program.h"

namespace {

using loop::Answer;
using simtest::run_toy;

// Ends each command with a newline, the last included, so the line number in an error is the
// command's place in the list, counted from 1.
std::string lines(std::initializer_list<const char*> all) {
    std::string text;
    for (const char* line : all) {
        text += line;
        text += '\n';
    }
    return text;
}

// "timer 1\npaint\n" for each tick.
std::string ticks(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "timer 1\npaint\n";
    }
    return text;
}

TEST(SimHost, StartsWithOnePaintPendingAndRunsOnVirtualTime) {
    // "events" prints the trace gathered since the previous "events", closed by "end"; "now"
    // prints the clock. Timer 1 beats every 25 ms, so advance 50 brings two ticks, and advance 24
    // stops at 74, just short of the beat at 75. The first paint waits for advance 0, which
    // delivers what is ready without moving the clock.
    const auto run = run_toy(lines({"now", "start", "events", "advance 0", "events", "advance 50",
                                    "events", "now", "advance 24", "events", "now"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "0\n"
              "settimer 1 25\nend\n"
              "paint\nend\n" +
                  ticks(2) + "end\n50\nend\n74\n");
}

TEST(SimHost, AKeyIsDeliveredAtOnceAndNothingElseWithIt) {
    // The key overtakes the first paint, which was pending before it and stays queued until
    // advance 0. Releasing the key leaves no line in the trace.
    const auto run = run_toy(lines({"start", "tap T", "events", "now", "advance 0", "events"}));
    EXPECT_EQ(run.out, "settimer 1 25\nkey 0x54\nsettimer 9 100\nend\n0\npaint\nend\n");
}

TEST(SimHost, AQuestionHoldsTheAdvanceItOpensIn) {
    // T sets timer 9 to fire 100 ms later, in the middle of the advance to 300. The program then
    // sits in its question while the script is read on, which is why "now" already prints 100.
    const auto run = run_toy(lines({
        "start", "tap T", "advance 300", "now", "events",  // inside the question, at 100
        "advance 10", "now", "events",                     // time passes under the question
        "answer yes", "now", "events",                     // the held advance went on to its end
    }));
    EXPECT_EQ(run.err, "");
    // The held advance keeps its end as a point in time: the 10 ms passed under the question count
    // towards 300, so it does not run on to 310. Four beats fall up to 100, and eight more from
    // 125 to 300.
    EXPECT_EQ(run.out,
              "100\n"
              "settimer 1 25\nkey 0x54\nsettimer 9 100\npaint\n" +
                  ticks(4) +
                  "timer 9\nkilltimer 9\nquestion nine\nend\n"
                  "110\nend\n"
                  "300\nsound yes.wav\n" +
                  ticks(8) + "end\n");
    EXPECT_EQ(run.answers, std::vector<Answer>{Answer::yes});
}

TEST(SimHost, QuestionsNestAndKeysGoToTheInnermost) {
    // Each question holds the command that was running when it opened. Answering "nine" therefore
    // resumes the advance to 150, with its beats at 125 and 150, before the next "now" is read,
    // while Q1 stays open underneath.
    const auto run = run_toy(lines({
        "start",
        "tap T",
        "advance 0",
        "events",
        "down Q",       // Q1 opens at 0
        "advance 150",  // inside Q1; "nine" opens on top at 100
        "now",
        "down UP",
        "poll UP",
        "poll UP",  // a held key still reads held
        "tap N",    // "nine" says no; Q1's advance goes on to 150
        "now",
        "tap RIGHT",
        "tap RETURN",  // Q1 says no
        "events",
    }));
    EXPECT_EQ(run.err, "");
    // Keys pressed inside a question go to the question, so UP, N, RIGHT and RETURN leave no "key"
    // line. RIGHT moves the choice away from yes, which makes RETURN answer no.
    EXPECT_EQ(run.out,
              "settimer 1 25\nkey 0x54\nsettimer 9 100\npaint\nend\n"
              "100\npressed\npressed\n150\n"
              "key 0x51\nquestion Q1\n" +
                  ticks(4) + "timer 9\nkilltimer 9\nquestion nine\nsound no.wav\n" + ticks(2) +
                  "sound no.wav\nend\n");
    EXPECT_EQ(run.answers, (std::vector<Answer>{Answer::no, Answer::no}));
}

TEST(SimHost, WaitLetsTimePassAndTheTimerFiresOnceLateInItsRhythm) {
    // The wait carries the clock past the beats at 25 and 50. The single step then delivers timer
    // 1 and nothing more, so the paint it asked for is still pending and comes first in the next
    // advance.
    const auto run = run_toy(lines({"start", "advance 0", "events", "wait 60", "events", "now",
                                    "step", "events", "advance 15", "events", "now"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "settimer 1 25\npaint\nend\n"
              "end\n60\n"                           // nothing was delivered while waiting
              "timer 1\nend\n"                      // once, though two beats were missed
              "paint\ntimer 1\npaint\nend\n75\n");  // and the next beat is 75, not 85
}

TEST(SimHost, StepDeliversWhatIsReadyNowOneAtATime) {
    // At 100 timer 1 and timer 9 fall due together; a key comes between them.
    const auto run = run_toy(
        lines({"start", "step 5", "events", "now", "tap T", "advance 99", "events", "wait 1",
               "step", "tap A", "step 2", "now", "events", "answer yes", "step 3", "events"}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "settimer 1 25\npaint\nend\n0\n"  // one was ready, however many were asked for
              "key 0x54\nsettimer 9 100\n" +
                  ticks(3) + "end\n100\n" +
                  "timer 1\nkey 0x41\npaint\ntimer 9\nkilltimer 9\nquestion nine\nend\n"
                  "sound yes.wav\nend\n");  // nothing was ready at 100 any more
}

TEST(SimHost, AQuestionHoldsTheStepItOpensIn) {
    // T is tapped at 110, so timer 9 falls due at 210, between the beats at 200 and 225. That
    // offset leaves timer 9 alone for the first of the three steps.
    const auto run = run_toy(lines({
        "start",
        "advance 110",
        "tap T",
        "advance 99",
        "wait 1",
        "events",
        "step 3",  // timer 9 alone is due at 210: the question opens with two steps left
        "now",
        "wait 20",    // inside the question: timer 1 falls due at 225, undelivered
        "answer no",  // the held step delivers it and its paint
        "now",
        "events",
    }));
    EXPECT_EQ(run.err, "");
    // The two steps left over are used up by timer 1 and its paint. They are ready only because
    // the clock moved to 230 inside the question: a held step looks at the time when it resumes,
    // not when it began.
    EXPECT_EQ(run.out,
              "settimer 1 25\npaint\n" + ticks(4) + "key 0x54\nsettimer 9 100\n" + ticks(4) +
                  "end\n"
                  "210\n230\n"
                  "timer 9\nkilltimer 9\nquestion nine\nsound no.wav\ntimer 1\npaint\nend\n");
}

TEST(SimHost, ExpectComparesTheStateLine) {
    // The advance to 30 covers the first paint and the beat at 25 with its own paint, hence two
    // paints in the state line below.
    const std::string title = "start\nadvance 30\n";
    const std::string now = R"({"time":30,"paints":2,"timers":{"1":25}})";
    struct Case {
        std::string script;
        int status;
        std::string err;  // after "sim: "
    };
    // Status 1 means the state differs, 2 that the expected JSON could not be read. Characters are
    // counted from 1: in the row with a blank, the blank follows the 11 characters of {"time":30,
    // and is number 12. The row without its closing brace is 39 characters long, so the brace is
    // missed at 40.
    const std::vector<Case> cases = {
        {"expect " + now, 0, ""},
        {"expect   " + now + "   # trailing blanks and a comment", 0, ""},
        {R"(expect {"time":30,"paints":3,"timers":{"1":25}})", 1,
         "line 3: state differs at paints: got 2, want 3"},
        {R"(expect {"time":30,"paints":2,"timers":{"1":26}})", 1,
         "line 3: state differs at timers.1: got 25, want 26"},
        // Only the keys it holds, in any order and at any depth: a line that
        // grew still agrees.
        {R"(expect {"paints":2,"time":30})", 0, ""},
        {R"(expect {"timers":{}})", 0, ""},
        {R"(expect {"time":30,"lives":3})", 1,
         "line 3: state differs at lives: got nothing, want 3"},
        {R"(expect {"timers":{"5":500}})", 1,
         "line 3: state differs at timers.5: got nothing, want 500"},
        {R"(expect {"time":30, "paints":2,"timers":{"1":25}})", 2,
         "line 3: expect: JSON character 12: a blank, and the state line has none"},
        {R"(expect {"time":30,"paints":2,"timers":{"1":25})", 2,
         "line 3: expect: JSON character 40: ',' or '}' expected"},
        {"expect", 2, "line 3: expect: missing JSON"},
    };
    for (const Case& c : cases) {
        const auto run = run_toy(title + c.script + "\nnow\n");
        EXPECT_EQ(run.status, c.status) << c.script;
        EXPECT_EQ(run.err, c.err.empty() ? "" : "sim: " + c.err + "\n") << c.script;
        EXPECT_EQ(run.out, c.status == 0 ? "30\n" : "") << c.script;  // a difference stops the run
    }
    // Before the start and after the end too.
    EXPECT_EQ(run_toy(R"(expect {"time":0,"paints":0,"timers":{}})"
                      "\nstart\nclose\n"
                      R"(expect {"time":0,"paints":0,"timers":{}})")
                  .status,
              0);
}

TEST(SimHost, AnswersTheInnermostQuestion) {
    const std::vector<std::pair<const char*, Answer>> cases = {
        {"answer yes", Answer::yes}, {"answer no", Answer::no}, {"answer fail", Answer::failed},
        {"tap I", Answer::yes},      {"tap N", Answer::no},     {"tap SPACE", Answer::yes},
    };
    for (const auto& [command, answer] : cases) {
        const auto run = run_toy(lines({"start", "down Q", command, "now"}));
        // A 0 from "now" shows that answering takes no virtual time.
        EXPECT_EQ(run.out, "0\n") << command;
        EXPECT_EQ(run.answers, std::vector<Answer>{answer}) << command;
    }
}

TEST(SimHost, ClosingTheWindow) {
    // The order matters: the window is destroyed first, the program stops its timer in response,
    // and the quit comes last.
    const std::string destroyed = "destroy\nkilltimer 1\nquit 0\n";
    // ESC reaches the program as a key before the window goes, so its line precedes the rest. F10
    // and X as system keys leave no trace, and the window stays open.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"close", destroyed},
        {"syskey 0x73", destroyed},  // Alt+F4
        {"down ESC", "key 0x1b\n" + destroyed},
        {"syskey F10", ""},
        {"syskey X", ""},
    };
    for (const auto& [command, trace] : cases) {
        const auto run = run_toy("start\nevents\n" + command + "\nevents\n");
        EXPECT_EQ(run.out, "settimer 1 25\nend\n" + trace + "end\n") << command;
        EXPECT_EQ(run.status, 0) << command;
        // This holds for the last two rows as well, where nothing closed the window and the
        // program ends because the script does.
        EXPECT_TRUE(run.returned) << command;
    }
}

TEST(SimHost, ClosingUnderAQuestionFailsIt) {
    const auto run = run_toy(lines({"start", "down Q", "close", "events"}));
    // The window is gone before the question returns: its failure and the sound come after the
    // quit. "events" still works once the program has ended, so that tail can be read.
    EXPECT_EQ(run.out,
              "settimer 1 25\nkey 0x51\nquestion Q1\ndestroy\nkilltimer 1\nquit 0\n"
              "sound failed.wav\nend\n");
    EXPECT_EQ(run.answers, std::vector<Answer>{Answer::failed});
}

TEST(SimHost, TheScriptEndingWhileTheProgramRunsEndsItsLoops) {
    // The scripts run out in different places: before the first paint, after an advance, in an
    // open question, and in an advance inside a question, there without a final newline. Running
    // out is no error, so the status stays 0.
    for (const char* script :
         {"start\n", "start\nadvance 100\n", "start\ndown Q\n", "start\ndown Q\nadvance 10"}) {
        const auto run = run_toy(script);
        EXPECT_EQ(run.status, 0) << script;
        EXPECT_TRUE(run.returned) << script;
    }
    EXPECT_EQ(run_toy("start\ndown Q\n").answers, std::vector<Answer>{Answer::failed});
}

TEST(SimHost, ABadLineWhileTheProgramRunsEndsItsLoopsAndKeepsTheOutput) {
    // The bad line is read inside the question, so both the question's loop and the program's own
    // have to unwind. The last "now" is not run, which leaves a single 0 in the output.
    const auto run = run_toy(lines({"start", "down Q", "now", "advance -1", "now"}));
    EXPECT_EQ(run.out, "0\n");
    EXPECT_EQ(run.err, "sim: line 4: advance: MS -1 is out of range 0..2147483647\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.returned);
    EXPECT_EQ(run.answers, std::vector<Answer>{Answer::failed});
}

TEST(SimHost, KeysReadAsHeldOrOncePressed) {
    // A tap is remembered until one poll has read it: A reads pressed, then up. B reads pressed
    // for as long as it is held, and up after its release, since the polls in between used up the
    // press. A repeat sends key messages without marking the key as pressed, so the last poll
    // still says up.
    const auto run =
        run_toy(lines({"start", "poll A", "tap A", "poll A", "poll A", "down B", "poll B", "poll B",
                       "up B", "poll B", "repeat B 3", "repeat B", "poll B", "events"}));
    // Five lines for 0x42: one from down, three from "repeat B 3", and one from a repeat without a
    // count, which means once.
    EXPECT_EQ(run.out,
              "up\npressed\nup\npressed\npressed\nup\nup\n"
              "settimer 1 25\nkey 0x41\nkey 0x42\nkey 0x42\nkey 0x42\nkey 0x42\nkey 0x42\nend\n");
}

TEST(SimHost, ReportsTheDesktopWindowAndSeed) {
    // Without commands of its own a script gets an 800 by 600 desktop and seed 0. The window
    // covers the whole desktop until a window command places it.
    EXPECT_EQ(run_toy("start\nrect\nseed?\n").out, "0 0 800 600\n0\n");
    EXPECT_EQ(run_toy("desktop 640 480\nstart\nrect\n").out, "0 0 640 480\n");
    // The four numbers are left, top, right and bottom, and may lie outside the desktop. Unlike
    // desktop and seed, window is accepted after the start too.
    EXPECT_EQ(
        run_toy("desktop 640 480\nwindow -8 -8 648 488\nstart\nrect\nwindow 1 2 3 4\nrect\n").out,
        "-8 -8 648 488\n1 2 3 4\n");
    EXPECT_EQ(run_toy("seed 1700000000\nstart\nseed?\n").out, "1700000000\n");
}

// A decoded picture, three bytes per pixel in rows from the top without padding. Width and height
// stay 0 unless the whole file was read, so checking them also checks the read.
struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

Png read_png(const std::string& path) {
    png_image image{};
    // libpng's simplified interface wants the structure zeroed and its version set before the
    // first call, and refuses it otherwise.
    image.version = PNG_IMAGE_VERSION;
    Png png;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return png;
    }
    // The format has to be set before the size is taken, because PNG_IMAGE_SIZE works out the
    // bytes per pixel from it.
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which the index arithmetic in the tests
    // relies on.
    if (png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) {
        png.width = int(image.width);
        png.height = int(image.height);
    }
    return png;
}

// Gives each test a folder of its own, named after the test, so that frames written by one cannot
// be mistaken for those of another.
class Frames : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(dir);
    }
    // Runs after a failed ASSERT as well, so the pictures of a failing test are removed too.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const char* name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};

TEST_F(Frames, AreBlackBeforeTheFirstPaint) {
    // Both pixel and frame work before the start. The second pixel is read after it, but no time
    // has passed and the first paint is still pending, so the screen is black there too; (63, 79)
    // is the last pixel of a 64 by 80 desktop.
    const auto run =
        run_toy("desktop 64 80\npixel 3 4\nframe " + file("before.png") + "\nstart\npixel 63 79\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "#000000\n#000000\n");
    const Png png = read_png(file("before.png"));
    EXPECT_EQ(png.width, 64);
    EXPECT_EQ(png.height, 80);
    EXPECT_EQ(png.rgb, std::vector<unsigned char>(64 * 80 * 3, 0));
}

TEST_F(Frames, HoldTheLastPaint) {
    // The toy's first paint sets (3, 4) to 0x563413 as a COLORREF, its second to 0x563414.
    const auto run = run_toy("start\nadvance 0\nframe " + file("first.png") +
                             "\npixel 3 4\npixel 4 4\npaint\npixel 3 4\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "#133456\n#000000\n#143456\n");
    const Png png = read_png(file("first.png"));
    // These have to be ASSERTs: after a failed read the buffer may be empty, and the indexing
    // below would run past its end.
    ASSERT_EQ(png.width, 800);
    ASSERT_EQ(png.height, 600);
    // Row 4, column 3 is pixel 3203, so its red byte is at 9609. The byte at + 3 is the red of the
    // pixel to its right, which the toy left black.
    const std::size_t at = (4 * 800 + 3) * 3;
    EXPECT_EQ(png.rgb[at], 0x13);
    EXPECT_EQ(png.rgb[at + 1], 0x34);
    EXPECT_EQ(png.rgb[at + 2], 0x56);
    EXPECT_EQ(png.rgb[at + 3], 0);
}

TEST(SimHost, BadLines) {
    struct Case {
        std::string script;
        std::string error;  // after "sim: "
    };
    // Comments and blank lines count as lines but not as commands, so a format may follow them.
    // Numbers are reported as written when they are out of range, even 0x10000000000000000, which
    // does not fit 64 bits; a format that is too new is printed in decimal, 0x63 as 99. The limits
    // of pixel follow the desktop: 0..799 by default, 0..63 on a height of 64.
    const std::vector<Case> cases = {
        {"bogus", "line 1: unknown command 'bogus'"},
        {"format 3",
         "line 1: recording format 3 is newer than this program's (2): a later "
         "release plays it"},
        {"# a recording\n\nformat 0x63",
         "line 3: recording format 99 is newer than this program's (2): a later release plays it"},
        {"format 0", "line 1: format: N 0 is out of range 1..9223372036854775807"},
        {"format", "line 1: format: missing N"},
        {"format 2 1", "line 1: format: unexpected argument '1'"},
        {"desktop 640 480\nformat 2", "line 2: format: only as the first command of a script"},
        {"format 1\nformat 1", "line 2: format: only as the first command of a script"},
        {"# comment\n\n  bogus 1 2", "line 3: unknown command 'bogus'"},
        {"desktop 63 100", "line 1: desktop: W 63 is out of range 64..16384"},
        {"desktop 100 16385", "line 1: desktop: H 16385 is out of range 64..16384"},
        {"desktop 100", "line 1: desktop: missing H"},
        {"desktop 100 abc", "line 1: desktop: H 'abc' is not a number"},
        {"desktop 100 100 1", "line 1: desktop: unexpected argument '1'"},
        {"desktop 0x10000000000000000 64",
         "line 1: desktop: W 0x10000000000000000 is out of range 64..16384"},
        {"seed", "line 1: seed: missing N"},
        {"window 1 2 3", "line 1: window: missing B"},
        {"window 0 0 0 2147483648",
         "line 1: window: B 2147483648 is out of range "
         "-2147483648..2147483647"},
        {"start\ndesktop 100 100", "line 2: desktop: only before start"},
        {"start\nseed 1", "line 2: seed: only before start"},
        {"start\nstart", "line 2: start: the program has already started"},
        {"start\nclose\nstart", "line 3: start: the program has already started"},
        {"start 1", "line 1: start: unexpected argument '1'"},
        {"advance 10", "line 1: advance: the program is not running (no start yet)"},
        {"tap A", "line 1: tap: the program is not running (no start yet)"},
        {"answer yes", "line 1: answer: the program is not running (no start yet)"},
        {"start\ndown ESC\nadvance 10", "line 3: advance: the program has ended"},
        {"start\nclose\npaint", "line 3: paint: the program has ended"},
        {"start\nclose\ndown A", "line 3: down: the program has ended"},
        {"start\nadvance -1", "line 2: advance: MS -1 is out of range 0..2147483647"},
        {"start\nadvance", "line 2: advance: missing MS"},
        {"start\nadvance 1.5", "line 2: advance: MS '1.5' is not a number"},
        {"start\nadvance 10 20", "line 2: advance: unexpected argument '20'"},
        {"wait 10", "line 1: wait: the program is not running (no start yet)"},
        {"start\nclose\nstep", "line 3: step: the program has ended"},
        {"start\nwait -1", "line 2: wait: MS -1 is out of range 0..2147483647"},
        {"start\nwait", "line 2: wait: missing MS"},
        {"start\nstep x", "line 2: step: N 'x' is not a number"},
        {"start\nstep 1 2", "line 2: step: unexpected argument '2'"},
        {"start\npaint now", "line 2: paint: unexpected argument 'now'"},
        {"start\ntimer 4294967296", "line 2: timer: ID 4294967296 is out of range 0..4294967295"},
        {"start\ntimer", "line 2: timer: missing ID"},
        {"start\ndown FOO", "line 2: down: unknown key 'FOO' (a name, or a code from 1 to 255)"},
        {"start\nup 256", "line 2: up: unknown key '256' (a name, or a code from 1 to 255)"},
        {"start\ntap esc", "line 2: tap: unknown key 'esc' (a name, or a code from 1 to 255)"},
        {"start\nsyskey", "line 2: syskey: missing KEY"},
        {"start\nrepeat A -1", "line 2: repeat: N -1 is out of range 0..1000000"},
        {"start\nrepeat A 1 2", "line 2: repeat: unexpected argument '2'"},
        {"start\nanswer yes", "line 2: answer: no question is open"},
        {"start\ndown Q\nanswer maybe", "line 3: answer: 'maybe' is none of yes, no and fail"},
        {"start\ndown Q\nanswer", "line 3: answer: missing yes, no or fail"},
        {"pixel 800 0", "line 1: pixel: X 800 is out of range 0..799"},
        {"desktop 64 64\npixel 0 64", "line 2: pixel: Y 64 is out of range 0..63"},
        {"pixel -1 0", "line 1: pixel: X -1 is out of range 0..799"},
        {"frame", "line 1: frame: missing FILE"},
        {"frame a.png b.png", "line 1: frame: unexpected argument 'b.png'"},
        {"frame no-such-folder/x.png",
         "line 1: frame: cannot write no-such-folder/x.png: No such file or directory"},
        {"events 1", "line 1: events: unexpected argument '1'"},
        {"now 1", "line 1: now: unexpected argument '1'"},  // the program's own command
    };
    for (const Case& c : cases) {
        // None of the scripts prints anything before its bad line, and the "now" added here would
        // print the time if the run went on, so the output has to be empty.
        const auto run = run_toy(c.script + "\nnow\n");
        EXPECT_EQ(run.err, "sim: " + c.error + "\n") << c.script;
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.out, "") << c.script;  // nothing after the bad line ran
    }
}

// A script that names its format plays as one without, in every format this
// program knows.
TEST(SimHost, AKnownFormatPlaysAsAScriptWithoutOne) {
    // The advance stops at 100 in the question timer 9 opens, so the comparison covers keys,
    // timers and a nested loop, not just plain commands.
    const std::string script = "start\ntap T\nadvance 150\nevents\nnow\n";
    const auto unnamed = run_toy(script);
    // Without this, two runs that failed in the same way would compare as equal.
    ASSERT_EQ(unnamed.status, 0) << unnamed.err;
    // The second heading puts a comment before the format, which still counts as the first
    // command.
    for (const char* heading : {"format 1\n", "# a recording\nformat 2\n"}) {
        const auto named = run_toy(heading + script);
        EXPECT_EQ(named.status, 0) << heading << named.err;
        EXPECT_EQ(named.out, unnamed.out) << heading;
    }
}

TEST(SimHost, OutputBeforeABadLineStays) {
    // The first paint is missing from the trace because no time passes in this script. The second
    // "now" comes after the bad line and prints nothing.
    const auto run = run_toy("now\nstart\ntap A\nevents\nbogus\nnow\n");
    EXPECT_EQ(run.out, "0\nsettimer 1 25\nkey 0x41\nend\n");
    EXPECT_EQ(run.err, "sim: line 5: unknown command 'bogus'\n");
    EXPECT_EQ(run.status, 2);
}

}  // namespace
