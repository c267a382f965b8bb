// The whole game on the scripted platform, through mirvanto-sim in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/sim/run_sim.h"
#include "gfx/kepek.h"
#include "platform/gdi/gdi.h"
#include "tests/support/catalogues.h"
#include "tests/support/lines.h"
#include "tests/support/state_line.h"

namespace {

using simtool::run_sim_script;
using testsupport::lines_of;
using testsupport::state_difference;

// The raw text of a top-level value of a state line.
std::string value_of(const std::string& state, const std::string& key) {
    // The quotes and colon are part of the marker, so "ablak" doesn't match inside "ablakszel".
    // The search ignores nesting and takes the first hit: "xhely" gives the ship's, because
    // jatekos stands before the lists in a state line.
    const std::string marker = "\"" + key + "\":";
    const std::size_t at = state.find(marker);
    if (at == std::string::npos) {
        return "<missing>";
    }
    std::size_t end = at + marker.size();
    // Counts the brackets opened inside the value, so that the commas and closers of a nested list
    // or object don't end it.
    int depth = 0;
    for (; end < state.size(); ++end) {
        const char c = state[end];
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            // A closer at depth 0 belongs to the object around the value, which is how the last
            // value ends. In {"time":5,"timers":{"1":25}} the value of timers goes to depth 1 and
            // back to 0, and the final brace stops the scan.
            if (depth == 0) {
                break;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return state.substr(at + marker.size(), end - at - marker.size());
}

TEST(Spine, TheTitleScreenTicksAndPaintsThenCloses) {
    // Each `events` gives only what happened since the one before it: the second list below begins
    // with the destroy and doesn't repeat the ticks.
    const auto run = run_sim_script("start\nadvance 1000\nevents\nstate\nclose\nstate\nevents\n");
    ASSERT_EQ(run.err, "");
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> lines = lines_of(run.out);

    std::vector<std::string> first = {"settimer 1 25", "paint"};
    // 1000 ms at one tick per 25 ms makes 40 ticks, each followed by its paint.
    for (int i = 0; i < 40; ++i) {
        first.insert(first.end(), {"timer 1", "paint"});
    }
    first.push_back("end");
    ASSERT_GE(lines.size(), first.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + long(first.size())), first);

    const std::string& running = lines[first.size()];
    EXPECT_EQ(value_of(running, "time"), "1000");
    EXPECT_EQ(value_of(running, "running"), "true");
    EXPECT_EQ(value_of(running, "exit_code"), "null");
    // On the title screen only timer 1 runs. Closing still kills all five ids, running or not, in
    // the fixed order 1, 2, 4, 3, 5.
    EXPECT_EQ(value_of(running, "timers"), "{\"1\":25}");

    const std::string& ended = lines[first.size() + 1];
    EXPECT_EQ(value_of(ended, "running"), "false");
    EXPECT_EQ(value_of(ended, "exit_code"), "0");
    EXPECT_EQ(value_of(ended, "timers"), "{}");

    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(first.size()) + 2, lines.end()),
              (std::vector<std::string>{"destroy", "killtimer 1", "killtimer 2", "killtimer 4",
                                        "killtimer 3", "killtimer 5", "quit 0", "end"}));
}

// The frame always has the field's size and goes to the window's top-left
// corner: a field made narrower than the window leaves the rest of it showing
// the frame before, where the title's first line was.
TEST(Spine, ANarrowerFieldLeavesTheRestOfTheWindowAsItWas) {
    // Of the five pixels read, the first two show the full field: white at column 500 in the
    // title's line, black at 30. At width 100 column 500 lies outside the new frame and stays
    // white, while column 30 now falls in the title's line. Back at 800, column 30 is painted
    // black again.
    const auto run = run_sim_script(R"(
        desktop 800 600
        start
        advance 0
        pixel 500 5
        pixel 30 5
        set ablakszel 100
        paint
        advance 0
        pixel 500 5
        pixel 30 5
        set ablakszel 800
        paint
        advance 0
        pixel 30 5
    )");
    ASSERT_EQ(run.err, "");
    EXPECT_EQ(lines_of(run.out),
              (std::vector<std::string>{"#FFFFFF", "#000000", "#FFFFFF", "#FFFFFF", "#000000"}));
}

TEST(Spine, ATimerOfNoKnownIdChangesNothing) {
    // The game's timers are 1 to 5, so these are the ids just outside on both sides, one further
    // off, and the largest of 32 bits.
    for (const char* id : {"0", "6", "9", "0xFFFFFFFF"}) {
        // The empty stage leaves the game on the title screen; the other starts play first and
        // collects the events of that start, so that they don't mix with the timer's.
        for (const char* stage : {"", "down SPACE\nadvance 100\nevents\n"}) {
            // The state, then the events of the timer alone, then the state again.
            const auto run = run_sim_script(std::string("seed 3\nstart\nadvance 100\n") + stage +
                                            "events\nstate\ntimer " + id + "\nevents\nstate\n");
            const auto lines = lines_of(run.out);
            ASSERT_GE(lines.size(), 4u) << id << run.err;
            // The lines are counted from the back, because the first `events` prints a different
            // number of them in each stage. The last four are the state before, the timer event,
            // its "end" and the state after.
            const std::size_t n = lines.size();
            // Base 0 lets stoul read both decimal and 0x forms, as the event log prints the id in
            // decimal: 0xFFFFFFFF is expected as 4294967295.
            EXPECT_EQ(lines[n - 3], "timer " + std::to_string(std::stoul(id, nullptr, 0))) << id;
            EXPECT_EQ(lines[n - 2], "end") << id;
            EXPECT_EQ(state_difference(lines[n - 1], lines[n - 4]), "") << id << " " << stage;
        }
    }
}

TEST(Spine, AKeyThatIsNoCommandInPlayChangesNothing) {
    // SPACE is among them although it starts the game from the title: once in play, pressing it
    // again must do nothing. Keys are given by name, by hexadecimal code and as a digit.
    for (const char* key : {"A", "SPACE", "LEFT", "UP", "RETURN", "0x79", "0xFF", "5"}) {
        const auto run = run_sim_script(std::string("seed 3\nstart\nadvance 100\ndown SPACE\nup "
                                                    "SPACE\nadvance 100\nstate\ndown ") +
                                        key + "\nstate\n");
        const auto lines = lines_of(run.out);
        ASSERT_EQ(lines.size(), 2u) << key << run.err;
        // Makes sure that the script did get into play; otherwise the comparison below would be
        // about another screen.
        EXPECT_EQ(value_of(lines[0], "jatekallapota"), "1") << key;
        EXPECT_EQ(state_difference(lines[1], lines[0]), "") << key;
    }
}

TEST(State, ExpectHoldsForTheGamesOwnLineAndNamesWhatDiffers) {
    // The fixed seed makes each run of these five lines end in the same state, so a line taken
    // from one run can be expected in the next.
    const std::string play = "seed 3\nstart\nadvance 100\ntap SPACE\nadvance 900\n";
    const auto first = run_sim_script(play + "state\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // Drops the newline that ends the output, so that the line can stand as the argument of
    // `expect`.
    const std::string line = first.out.substr(0, first.out.size() - 1);
    EXPECT_EQ(run_sim_script(play + "expect " + line + "\n").status, 0);

    // The lists have elements with an xhely too, so the text to replace is tied to the opening of
    // jatekos.
    const std::string ship = "\"jatekos\":{\"xhely\":" + value_of(line, "xhely");
    std::string moved = line;
    moved.replace(moved.find(ship), ship.size(), "\"jatekos\":{\"xhely\":-1");
    const auto differs = run_sim_script(play + "expect " + moved + "\nstate\n");
    EXPECT_EQ(differs.status, 1);
    EXPECT_EQ(differs.out, "");
    EXPECT_EQ(differs.err, "mirvanto-sim: line 6: state differs at jatekos.xhely: got " +
                               value_of(line, "xhely") + ", want -1\n");
}

TEST(State, BeforeStartHoldsTheLoadValuesInTheFixedOrder) {
    const auto run = run_sim_script("state\n");
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    // Laid out with spaces and line breaks that the tool's own single line doesn't have;
    // state_difference compares what the two hold, not their bytes.
    const char* const load_values = R"({
        "time": 0, "running": false, "exit_code": null,
        "jatekallapota": 0, "urhajoletezik": false, "jatekoseletei": 3, "jatuzemanyaga": 0,
        "levonhatjatuzemanyagot": true, "jatekospontjai": 0, "kijelzo": [0, 0, 0, 0],
        "ablakszel": 0, "ablakmag": 0, "ablak": [0, 0, 0, 0],
        "jatekos": {"xhely": 0, "yhely": 0, "iranya": 0, "alkepe": 1, "mitcsinal": 0},
        "timers": {}, "questions": [], "images": {},
        "robbanasok": [], "ellensegek": [], "cuccok": [], "jatlovedekei": [], "csillagok": [],
        "aknak": []
    })";
    EXPECT_EQ(state_difference(lines[0], load_values), "");
}

TEST(State, SetAndAddStoreEveryFieldAtItsOwnWidth) {
    // There is no `start`, so nothing but these commands changes the fields. Several values sit at
    // the end of their range: 255, 4294967295, -128 and 127. The last three `set` lines overwrite
    // one field of an element added above: aknak[1].xh goes from 100 to 40, ellensegek[0].alkepe
    // from 1 to 2, csillagok[0].xseb from -128 to -8.
    const auto run = run_sim_script(R"(
set jatekallapota 255
set urhajoletezik 1
set jatekoseletei 0
set jatuzemanyaga 0x64
set levonhatjatuzemanyagot 0
set jatekospontjai 4294967295
set kijelzo.left -1
set kijelzo.top -2
set kijelzo.right 3
set kijelzo.bottom 4
set ablakszel 64
set ablakmag 16384
set ablak.left 5
set ablak.bottom 6
set jatekos.xhely 2
set jatekos.yhely -3
set jatekos.iranya 180
set jatekos.alkepe -1
set jatekos.mitcsinal 1
add robbanasok 1 2 1 200 10
add ellensegek -36 300 36 15 0 1 1 50 0 15
add ellensegek 800 20 40 22 1 2 2 255 1 10
add cuccok 5 6 13 16 1 0
add jatlovedekei 7 8 180
add csillagok 1 2 1 0 -128 127
add aknak 100 100 15 15
add aknak 100 200 15 15
set aknak[1].xh 40
set ellensegek[0].alkepe 2
set csillagok[0].xseb -8
state
clear aknak
clear robbanasok
state
)");
    EXPECT_EQ(run.err, "");
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 2u);
    // Flags set by 0 or 1 come back as false or true, 0x64 as 100, and the sides of ablak that
    // were not set stay 0.
    const char* const as_set = R"({
        "time": 0, "running": false, "exit_code": null,
        "jatekallapota": 255, "urhajoletezik": true, "jatekoseletei": 0, "jatuzemanyaga": 100,
        "levonhatjatuzemanyagot": false, "jatekospontjai": 4294967295,
        "kijelzo": [-1, -2, 3, 4], "ablakszel": 64, "ablakmag": 16384, "ablak": [5, 0, 0, 6],
        "jatekos": {"xhely": 2, "yhely": -3, "iranya": 180, "alkepe": -1, "mitcsinal": 1},
        "timers": {}, "questions": [], "images": {},
        "robbanasok": [{"xhely": 1, "yhely": 2, "alkepe": 1, "letezikido": 200, "alkepvaltido": 10}],
        "ellensegek": [
            {"xh": -36, "yh": 300, "kepszel": 36, "kepmag": 15, "fajta": 0, "alkepdb": 1,
             "alkepe": 2, "alkepvaltido": 50, "iranya": 0, "pontoter": 15},
            {"xh": 800, "yh": 20, "kepszel": 40, "kepmag": 22, "fajta": 1, "alkepdb": 2,
             "alkepe": 2, "alkepvaltido": 255, "iranya": 1, "pontoter": 10}],
        "cuccok": [{"xh": 5, "yh": 6, "kepszel": 13, "kepmag": 16, "iranya": 1, "fajta": 0}],
        "jatlovedekei": [{"xhely": 7, "yhely": 8, "iranya": 180}],
        "csillagok": [{"xhely": 1, "yhely": 2, "fajta": 1, "szin": 0, "xseb": -8, "yseb": 127}],
        "aknak": [{"xh": 100, "yh": 100, "kepszel": 15, "kepmag": 15},
                  {"xh": 40, "yh": 200, "kepszel": 15, "kepmag": 15}]
    })";
    EXPECT_EQ(state_difference(lines[0], as_set), "");
    EXPECT_EQ(value_of(lines[1], "aknak"), "[]");
    EXPECT_EQ(value_of(lines[1], "robbanasok"), "[]");
    // `clear` empties the list it names and leaves the others alone.
    EXPECT_EQ(value_of(lines[1], "cuccok"), value_of(lines[0], "cuccok"));
}

TEST(State, AfterStartShowsTheFieldTheImagesAndTheQuestions) {
    // The ESC question is left unanswered, so that it is still open when the state is taken.
    const auto run = run_sim_script(
        "desktop 640 480\nwindow 10 20 650 500\nstart\nadvance 30\ndown SPACE\nup SPACE\n"
        "down ESC\nstate\n");
    EXPECT_EQ(run.err, "");
    const auto lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& state = lines[0];
    EXPECT_EQ(value_of(state, "kijelzo"), "[0,0,640,480]");
    EXPECT_EQ(value_of(state, "ablakszel"), "640");
    EXPECT_EQ(value_of(state, "ablakmag"), "480");
    EXPECT_EQ(value_of(state, "questions"), "[\"Biztosan ki akarsz lepni?\"]");
    const std::string images = value_of(state, "images");
    for (const Kepfajl& f : kepfajlok) {
        // The quote in front and the one before the colon make the whole file name match, not a
        // part of a longer one.
        const std::size_t at = images.find("\"" + std::string(f.fajl) + "\":[");
        ASSERT_NE(at, std::string::npos) << f.fajl << " in " << images;
        EXPECT_NE(images.substr(at, images.find(']', at) - at).find_first_of("123456789"),
                  std::string::npos)
            << f.fajl;
    }
}

TEST(State, RandQueuesTheNextDraws) {
    // The creation handler's first star draws shape, colour, then each speed and its sign.
    const auto run = run_sim_script("rand 1 1 2 1 3 0\nstart\nstate\n");
    EXPECT_EQ(run.err, "");
    // The draws 1 1 give fajta 1 and szin 1. The draws 2 1 give xseb 3: one more than the draw,
    // positive for a sign draw of 1. The draws 3 0 give yseb -4, as a sign draw of 0 makes it
    // negative. Only the start of the list is compared, since the queue is used up by then and the
    // later stars come from the generator.
    EXPECT_TRUE(value_of(run.out, "csillagok")
                    .starts_with("[{\"xhely\":400,\"yhely\":300,\"fajta\":1,\"szin\":1,"
                                 "\"xseb\":3,\"yseb\":-4},"))
        << run.out;
}

TEST(State, TheSeedFixesTheRunAndAddDrawsNothing) {
    const std::string tail = "start\nadvance 600\ndown SPACE\nadvance 2000\nstate\n";
    // `before` runs ahead of `start`, so whatever it draws would shift each later draw of the
    // game.
    const auto state = [&](const std::string& before) {
        const auto lines = lines_of(run_sim_script(before + tail).out);
        // A script that failed prints no line, and back() on an empty vector is undefined.
        return lines.empty() ? std::string() : lines.back();
    };
    const std::string seven = state("seed 7\n");
    EXPECT_EQ(state_difference(state("seed 7\n"), seven), "");
    // The added elements are cleared again before the start, so the final state can only differ if
    // adding or clearing used up a draw.
    EXPECT_EQ(state_difference(state("seed 7\nadd robbanasok 1 2 1 200 10\n"
                                     "add csillagok 1 2 0 0 1 1\nclear robbanasok\n"
                                     "clear csillagok\n"),
                               seven),
              "");
    // Without this a seed that had no effect would pass the checks above.
    EXPECT_NE(state("seed 8\n"), seven);
}

TEST(Tool, BadScripts) {
    struct Case {
        std::string script;
        std::string error;  // after "mirvanto-sim: "
    };
    const std::vector<Case> cases = {
        {"launch", "line 1: unknown command 'launch'"},
        {"start\nadvance x", "line 2: advance: MS 'x' is not a number"},
        {"start\nstart", "line 2: start: the program has already started"},
        {"start\nclose\nadvance 1", "line 3: advance: the program has ended"},
        {"start\ndown ESC\ntap A", "line 3: tap: the program has ended"},
        {"start\ndesktop 640 480", "line 2: desktop: only before start"},
        {"set", "line 1: set: missing NAME"},
        {"set jatekoseletei", "line 1: set: missing VALUE"},
        {"set nosuch 1", "line 1: set: unknown field 'nosuch'"},
        {"set kilepesablaka 1", "line 1: set: unknown field 'kilepesablaka'"},
        {"set jatekos.foo 1", "line 1: set: jatekos has no field 'foo'"},
        {"set kijelzo.width 1", "line 1: set: kijelzo has no field 'width'"},
        {"set hajo.xhely 1", "line 1: set: unknown field 'hajo.xhely'"},
        {"set jatekoseletei 256", "line 1: set: jatekoseletei 256 is out of range 0..255"},
        {"set jatekoseletei -1", "line 1: set: jatekoseletei -1 is out of range 0..255"},
        {"set urhajoletezik 2", "line 1: set: urhajoletezik 2 is out of range 0..1"},
        {"set jatekospontjai 4294967296",
         "line 1: set: jatekospontjai 4294967296 is out of range 0..4294967295"},
        {"set ablak.left 2147483648",
         "line 1: set: ablak.left 2147483648 is out of range -2147483648..2147483647"},
        // No desktop gives a field of these sizes, and the game draws modulo them.
        {"set ablakmag 8", "line 1: set: ablakmag 8 is out of range 64..16384"},
        {"set ablakszel 0", "line 1: set: ablakszel 0 is out of range 64..16384"},
        {"set ablakmag 2147483647", "line 1: set: ablakmag 2147483647 is out of range 64..16384"},
        {"set ablakszel 16385", "line 1: set: ablakszel 16385 is out of range 64..16384"},
        {"set jatekos.xhely 1x", "line 1: set: jatekos.xhely '1x' is not a number"},
        {"set jatekos.xhely 1 2", "line 1: set: unexpected argument '2'"},
        {"set aknak[0].xh 40", "line 1: set: index 0 is out of range: aknak has 0 elements"},
        {"add aknak 1 2 3 4\nset aknak[1].xh 40",
         "line 2: set: index 1 is out of range: aknak has 1 elements"},
        {"add aknak 1 2 3 4\nset aknak[-1].xh 40",
         "line 2: set: index -1 is out of range: aknak has 1 elements"},
        {"add aknak 1 2 3 4\nset aknak[x].xh 40", "line 2: set: index 'x' is not a number"},
        {"add aknak 1 2 3 4\nset aknak[0].xhely 40", "line 2: set: aknak has no field 'xhely'"},
        {"add aknak 1 2 3 4\nset aknak[0] 40", "line 2: set: 'aknak[0]' is not LIST[INDEX].FIELD"},
        {"set bombak[0].xh 40", "line 1: set: unknown list 'bombak'"},
        {"add csillagok 1 2 0 0 1 1\nset csillagok[0].xseb 128",
         "line 2: set: csillagok[0].xseb 128 is out of range -128..127"},
        {"add", "line 1: add: missing LIST"},
        {"add bombak 1", "line 1: add: unknown list 'bombak'"},
        {"add aknak 1 2 3", "line 1: add: aknak takes 4 values: xh yh kepszel kepmag; got 3"},
        {"add jatlovedekei 1 2 3 4",
         "line 1: add: jatlovedekei takes 3 values: xhely yhely iranya; got 4"},
        {"add aknak 1 2 3 x", "line 1: add: kepmag 'x' is not a number"},
        {"add cuccok 1 2 3 4 256 0", "line 1: add: iranya 256 is out of range 0..255"},
        {"add csillagok 0 0 0 0 -129 1", "line 1: add: xseb -129 is out of range -128..127"},
        {"clear", "line 1: clear: missing LIST"},
        {"clear bombak", "line 1: clear: unknown list 'bombak'"},
        {"clear aknak cuccok", "line 1: clear: unexpected argument 'cuccok'"},
        {"rand", "line 1: rand: missing V"},
        {"rand 1 -1", "line 1: rand: V -1 is out of range 0..2147483647"},
        {"rand 2147483648", "line 1: rand: V 2147483648 is out of range 0..2147483647"},
        {"rand 1 z", "line 1: rand: V 'z' is not a number"},
        {"state all", "line 1: state: unexpected argument 'all'"},
        {"language", "line 1: language: missing CODE"},
        {"language ../en", "line 1: language: '../en' is no language code"},
        {"language en hu", "line 1: language: unexpected argument 'hu'"},
        {"start\nlanguage en", "line 2: language: only before start"},
        // What an error line quotes is cut short, and shows its odd bytes
        // escaped; a control byte makes the file no script at all.
        {"\xc3\xa9\xfe[2J", "line 1: unknown command '\\xc3\\xa9\\xfe[2J'"},
        {std::string("\0\x01\x1b[2J\xc3\xa9", 8),
         "line 1: byte \\x00 is not text: this is no script"},
        {"set " + std::string(50, 'x') + " 1",
         "line 1: set: unknown field '" + std::string(40, 'x') + "...'"},
        {"rand " + std::string(100, '9'),
         "line 1: rand: V " + std::string(40, '9') + "... is out of range 0..2147483647"},
        {"start\ntap \x7f", "line 2: byte \\x7f is not text: this is no script"},
        // A line without end is no command: it is not read on without limit.
        {"start\n" + std::string(10 << 20, 'a'), "line 2: longer than 4194304 bytes"},
        {"# " + std::string((4 << 20) - 2, '#') + "\nlaunch", "line 2: unknown command 'launch'"},
        {"# " + std::string((4 << 20) - 1, '#'), "line 1: longer than 4194304 bytes"},
    };
    for (const Case& c : cases) {
        // The `state` added to each script would print a line if the run went on after the error,
        // so the empty output below shows that it stopped there.
        const auto run = run_sim_script(c.script + "\nstate\n");
        EXPECT_EQ(run.err, "mirvanto-sim: " + c.error + "\n") << c.script;
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_EQ(run.out, "") << c.script;
    }
}

// A language changes the words the player reads, and nothing else: the
// same script gives the same states and events in every language, the
// questions named by the game's own texts.
TEST(Language, ChangesTheWordsAndNothingElse) {
    const std::string play =
        "desktop 640 480\nseed 5\nstart\nadvance 300\ntap SPACE\nadvance 3000\ndown CTRL\n"
        "up CTRL\nadvance 500\ndown ESC\nup ESC\nadvance 100\nstate\nanswer no\n"
        "advance 2000\nstate\nevents\n";
    // Run with no language command and no catalogues: the output that each language has to repeat
    // byte for byte.
    const auto own = run_sim_script(play);
    ASSERT_EQ(own.status, 0) << own.err;
    // Shows that a question did come up in this run, as otherwise the comparison would say nothing
    // about the text questions are named by.
    EXPECT_NE(own.out.find("question Biztosan ki akarsz lepni?"), std::string::npos);
    for (const char* language : {"hu", "en"}) {
        const auto run = run_sim_script(std::string("language ") + language + "\n" + play,
                                        testsupport::built_catalogues());
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, own.out) << language;
    }
}

// English: its words on the title screen and over the HUD, each placed as
// the game places its own; Y and N answer, I does not.
TEST(Language, EnglishIsShownAndAnswered) {
    // The test measures the English words itself, with the font and height of the title line, and
    // works out from the widths where each box must begin and end.
    const gdi::FontHandle title = gdi::create_font({.height = 28, .face = "Asimov"});
    gdi::Context dc;
    const auto width = [&](const gdi::Font& font, std::string_view text) {
        // One context serves both fonts, so the font has to be selected anew before each
        // measurement.
        dc.select(&font);
        return gdi::text_extent(dc, text).cx;
    };
    // A stretch of text background on one pixel row, half-open: `left` is inside, `right` is not.
    struct Box {
        int left;
        int right;  // past its last column
        int y;      // a row of the box that no glyph inks
    };
    const int prompt = width(*title, "Press a key to start!");
    const int lives = width(gdi::system_font(), "LIVES:");
    const int score = width(gdi::system_font(), "SCORE:");
    // Centred on 320, half of the 640 wide desktop. The right edge is counted from the left one,
    // because halving an odd width rounds down: a width of 201 gives 220 to 421, where 320 + 100
    // would be a column short.
    const Box title_boxes[] = {{320 - prompt / 2, 320 - prompt / 2 + prompt, 40}};
    const Box hud_boxes[] = {{4, 4 + lives, 4}, {80, 80 + score, 4}};
    const auto pixels = [](const Box* boxes, std::size_t count) {
        std::string asked;
        for (std::size_t i = 0; i < count; ++i) {
            const Box& b = boxes[i];
            // Two columns on each side of an edge: the last one outside and the first one inside,
            // at both ends. A box one column too wide, too narrow or shifted therefore shows.
            for (int x : {b.left - 1, b.left, b.right - 1, b.right}) {
                asked += "pixel " + std::to_string(x) + " " + std::to_string(b.y) + "\n";
            }
        }
        return asked;
    };
    // `language` has to come before `start`. The title's pixels are read before SPACE leaves that
    // screen, and the HUD's after it, in play.
    const auto run = run_sim_script("desktop 640 480\nlanguage en\nstart\nadvance 100\n" +
                                        pixels(title_boxes, 1) + "tap SPACE\nadvance 100\n" +
                                        pixels(hud_boxes, 2) +
                                        "down ESC\nup ESC\ndown I\nup I\nstate\ndown Y\nstate\n",
                                    testsupport::built_catalogues());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines_of(run.out);
    ASSERT_EQ(out.size(), 14u) << run.out;
    // Black just outside and white just inside each edge: on a row without ink, the white is the
    // text's own background.
    for (std::size_t box = 0; box < 3; ++box) {
        EXPECT_EQ(out[box * 4], "#000000") << "box " << box;
        EXPECT_EQ(out[box * 4 + 1], "#FFFFFF") << "box " << box;
        EXPECT_EQ(out[box * 4 + 2], "#FFFFFF") << "box " << box;
        EXPECT_EQ(out[box * 4 + 3], "#000000") << "box " << box;
    }
    EXPECT_EQ(value_of(out[12], "questions"), "[\"Biztosan ki akarsz lepni?\"]");
    // Y answered yes to the question about leaving, which ends the program.
    EXPECT_EQ(value_of(out[13], "running"), "false");
}

}  // namespace
