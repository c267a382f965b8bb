// The game in a real window on a virtual X display: real key presses through
// the X test extension, checked on screenshots and on the sound written out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/sdl/process.h"
#include "tests/sdl/x11_close.h"
#include "tests/sdl/x11_icon.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/screenshot.h"

namespace {

using namespace std::chrono_literals;
using sdltest::Child;
using testsupport::Screenshot;

constexpr int screen_width = 1024;
constexpr int screen_height = 768;

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
// The dialog's own colours: its title bar and its warning sign.
constexpr std::uint32_t caption_blue = 0x005499;
constexpr std::uint32_t sign_amber = 0xFFC800;

// The three title lines: white boxes, each centred on the screen, at their
// fixed heights.
bool title_shown(const Screenshot& s) {
    for (int top : {4, 40, s.height - 280}) {
        const auto [start, end] = s.longest_run(top + 1, white);
        if (end - start < 40 || std::abs(start + end - s.width) > 2) {
            return false;
        }
    }
    return true;
}

// The play screen: the fuel bar of a full tank under its label, and no title.
bool playing(const Screenshot& s) {
    const int bar = s.width / 2;
    const auto [start, end] = s.longest_run(41, white);
    return s.pixel(bar + 50, 35) == white && s.pixel(bar + 50, 32) == black &&
           s.pixel(bar + 50, 39) == black && end - start < 40;
}

bool question_shown(const Screenshot& s) {
    return s.count(caption_blue) > 1000 && s.count(sign_amber) > 100;
}

// The title screen with its prompt in these words: a box as wide as they
// are in the title font, centred.
bool prompt_shown(const Screenshot& s, std::string_view words) {
    static const gdi::FontHandle font = gdi::create_font({.height = 28, .face = "Asimov"});
    gdi::Context dc;
    dc.select(font.get());
    const auto [start, end] = s.longest_run(41, white);
    return title_shown(s) && end - start == gdi::text_extent(dc, words).cx;
}

// The box around every pixel where two pictures of one size differ.
platform::Rect differing_box(const Screenshot& a, const Screenshot& b) {
    platform::Rect box{a.width, a.height, 0, 0};
    if (a.width != b.width || a.height != b.height) {
        return {0, 0, a.width, a.height};
    }
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {XVFB_PROGRAM, XDOTOOL_PROGRAM, IMPORT_PROGRAM}) {
            if (std::string(tool).empty()) {
                GTEST_SKIP() << "Xvfb, xdotool and ImageMagick's import are needed";
            }
        }
        ASSERT_FALSE(scratch_.path().empty());
        work_ = scratch_.path().string();
        start_display();
        if (!HasFatalFailure()) {
            start_game();
        }
    }

    void TearDown() override {
        game_.stop();
        display_.stop();
    }

    void start_display() {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        // -noreset: a server that resets whenever its last client leaves (an
        // xdotool call) refuses connections meanwhile, the game's among them.
        display_ = Child::start(
            {XVFB_PROGRAM, "-displayfd", std::to_string(fds[1]), "-screen", "0",
             std::to_string(screen_width) + "x" + std::to_string(screen_height) + "x24",
             "-nolisten", "tcp", "-noreset"},
            {}, {}, work_ + "/xvfb.log", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 30'000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        display_name_ = ":" + number;
        setenv("DISPLAY", display_name_.c_str(), 1);
    }

    void start_game() {
        // The game's language is the environment's: each test says which,
        // whatever the one it runs in.
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(name);
        }
        for (const auto& [name, value] : locale_) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", audio_file().c_str(), 1);
        // Every game is kept: here, never among the recordings of whoever runs the tests.
        setenv("XDG_STATE_HOME", state_home().c_str(), 1);
        std::vector<std::string> argv = {program_};
        const std::vector<std::string> more = arguments();
        argv.insert(argv.end(), more.begin(), more.end());
        game_ = Child::start(argv, work_, work_ + "/out.log", work_ + "/err.log");
        ASSERT_TRUE(game_.started());
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (window_.empty() && std::chrono::steady_clock::now() < deadline && game_.running()) {
            if (auto found = sdltest::run(
                    {XDOTOOL_PROGRAM, "search", "--onlyvisible", "--name", "^" + title_ + "$"})) {
                std::istringstream(*found) >> window_;
            }
            if (window_.empty()) {
                std::this_thread::sleep_for(100ms);
            }
        }
        ASSERT_FALSE(window_.empty())
            << "no game window titled " << title_ << " appeared; " << errors();
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "windowfocus", "--sync", window_}));
    }

    // The built game, or an installed copy that the package check names.
    static std::string installed_or_built() {
        const char* installed = getenv("MIRVANTO_GAME");
        return installed != nullptr ? installed : MIRVANTO_PROGRAM;
    }

    // What the game is started with.
    virtual std::vector<std::string> arguments() const { return {}; }

    std::string audio_file() const { return work_ + "/audio.raw"; }
    std::string state_home() const { return work_ + "/state"; }
    std::filesystem::path kept_folder() const {
        return std::filesystem::path(state_home()) / "mirvanto" / "recordings";
    }
    std::vector<std::filesystem::path> kept() const {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(kept_folder(), error)) {
            found.push_back(entry.path());
        }
        return found;
    }

    std::string errors() const {
        std::ifstream in(work_ + "/err.log");
        return "standard error: " + std::string(std::istreambuf_iterator<char>(in), {});
    }

    void press(const std::string& keys) {
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "key", keys})) << keys;
    }

    // The title screen with `prompt`; a game, its quit question, which
    // `other` (a letter of another language) leaves open and `yes` answers.
    void asks_and_quits(std::string_view prompt, const std::string& other, const std::string& yes) {
        ASSERT_TRUE(shows([&](const Screenshot& s) { return prompt_shown(s, prompt); }))
            << errors();
        press("space");
        ASSERT_TRUE(shows(playing)) << errors();
        press("Escape");
        ASSERT_TRUE(shows(question_shown));
        press(other);
        std::this_thread::sleep_for(500ms);
        EXPECT_TRUE(game_.running()) << other << " is no answer here";
        ASSERT_TRUE(shows(question_shown));
        press(yes);
        EXPECT_EQ(game_.wait_for(30s), 0) << errors();
    }

    std::optional<Screenshot> screenshot() {
        auto data = sdltest::run({IMPORT_PROGRAM, "-window", "root", "-depth", "8", "ppm:-"});
        return data ? testsupport::parse_ppm(*data) : std::nullopt;
    }

    // The last frame of `script` as mirvanto-sim draws it: the game's own.
    std::optional<Screenshot> sim_frame(const std::string& script) {
        const std::string frame = work_ + "/sim-frame.png";
        const std::string file = work_ + "/framed.txt";
        std::ofstream(file) << script << "frame " << frame << "\n";
        if (run_to_end({MIRVANTO_SIM_PROGRAM, file}, 60s) != 0) {
            return std::nullopt;
        }
        const auto ppm = sdltest::run({CONVERT_PROGRAM, frame, "-depth", "8", "ppm:-"});
        return ppm ? testsupport::parse_ppm(*ppm) : std::nullopt;
    }

    // Runs a program to its end, for a while at most; its exit status.
    std::optional<int> run_to_end(const std::vector<std::string>& argv,
                                  std::chrono::milliseconds limit) {
        Child child = Child::start(argv, work_, work_ + "/replay.out", work_ + "/replay.err");
        const std::optional<int> status = child.wait_for(limit);
        child.stop();
        return status;
    }

    // Takes screenshots until one shows what is asked, for a generous while.
    bool shows(const std::function<bool(const Screenshot&)>& what) {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (auto shot = screenshot(); shot && what(*shot)) {
                return true;
            }
            if (!game_.running()) {
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::uintmax_t audio_size() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(audio_file(), error);
        return error ? 0 : size;
    }

    // Whether a sound was written after `from` bytes of the output.
    bool sound_after(std::uintmax_t from) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(audio_file(), std::ios::binary);
            in.seekg(std::streamoff(from & ~std::uintmax_t(1)));
            std::int16_t sample = 0;
            while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
                if (sample > 1000 || sample < -1000) {
                    return true;
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    // The game's own words, as a C locale gives them.
    std::vector<std::pair<std::string, std::string>> locale_ = {{"LC_ALL", "C"}};
    std::string title_ = "Nyil gombok: mozgas, CTRL: loves, ESC: kilepes";
    std::string program_ = installed_or_built();

    testsupport::ScratchDir scratch_;
    std::string work_;
    std::string display_name_;
    std::string window_;
    Child display_;
    Child game_;
};

TEST_F(RealWindow, PlaysAndAsksBeforeQuitting) {
    ASSERT_TRUE(shows(title_shown)) << errors();

    press("space");
    ASSERT_TRUE(shows(playing)) << "a key should start a game; " << errors();

    const std::uintmax_t before_shot = audio_size();
    press("Control_L");
    EXPECT_TRUE(sound_after(before_shot)) << "CTRL should fire with a sound";

    press("Escape");
    ASSERT_TRUE(shows(question_shown)) << "ESC should ask before quitting";
    press("n");
    ASSERT_TRUE(shows([](const Screenshot& s) { return !question_shown(s) && playing(s); }))
        << "No should leave the game running";
    EXPECT_TRUE(game_.running());

    press("Escape");
    ASSERT_TRUE(shows(question_shown));
    press("i");
    EXPECT_EQ(game_.wait_for(30s), 0) << errors();
}

// A C locale, and a Hungarian one, show the game's own words, whatever
// LANGUAGE asks for: the window's title, the prompt; I answers Yes, Y does
// nothing.
TEST_F(RealWindow, ShowsTheGamesOwnWordsInACOrAHungarianLocale) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> locales = {
        {{"LC_ALL", "C"}, {"LANGUAGE", "en"}},
        {{"LANG", "hu_HU.UTF-8"}},
        {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "hu:en"}},
    };
    for (const auto& locale : locales) {
        SCOPED_TRACE(locale.front().first + "=" + locale.front().second);
        game_.stop();
        window_.clear();
        locale_ = locale;
        start_game();  // finds the window by its Hungarian title
        asks_and_quits("Nyomj le egy gombot a kezdéshez!", "y", "i");
    }
}

// Catalogues the environment names that the game must not read past its
// checks: a path out of its folder to a malformed file (skipped, so the next
// language of the list is taken), a FIFO and a malformed file under plain
// codes (told once, the game's own words stand in). A copy of the game
// linked into a folder of the test's own finds its catalogues beside it.
TEST_F(RealWindow, ACatalogueCannotCrashOrHoldTheGame) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(work_) / "game";
    const fs::path locale = game / "locale";
    fs::create_directories(locale / "ff" / "LC_MESSAGES");
    fs::create_directories(locale / "xx" / "LC_MESSAGES");
    fs::create_directories(fs::path(work_) / "bad" / "LC_MESSAGES");
    fs::copy(fs::path(MIRVANTO_PROGRAM).parent_path() / "locale" / "en", locale / "en",
             fs::copy_options::recursive);
    std::error_code linked;
    fs::create_hard_link(MIRVANTO_PROGRAM, game / "mirvanto", linked);
    if (linked) {
        fs::copy_file(MIRVANTO_PROGRAM, game / "mirvanto");
    }
    // A header whose hash table lies far past the file's end: glibc's
    // gettext reads it there, and dies before the window.
    const std::uint32_t header[] = {0x950412de, 0,  1, 28, 36, 0xFFFF, 0x7FFFFFF0,
                                    0,          44, 0, 44, 0,  0};
    const std::string malformed(reinterpret_cast<const char*>(header), sizeof header);
    for (const fs::path& folder : {locale / "xx", fs::path(work_) / "bad"}) {
        std::ofstream(folder / "LC_MESSAGES" / "mirvanto.mo", std::ios::binary) << malformed;
    }
    ASSERT_EQ(mkfifo((locale / "ff" / "LC_MESSAGES" / "mirvanto.mo").c_str(), 0600), 0);
    struct Case {
        const char* language;
        std::string title;
        std::string prompt;
        std::string told;
    };
    const std::string hungarian = title_;
    const Case cases[] = {
        {"../../bad:en", "Arrow keys: move, CTRL: fire, ESC: quit", "Press a key to start!", ""},
        {"ff:en", hungarian, "Nyomj le egy gombot a kezdéshez!", "ff/LC_MESSAGES/mirvanto.mo: "},
        {"xx:en", hungarian, "Nyomj le egy gombot a kezdéshez!", "xx/LC_MESSAGES/mirvanto.mo: "},
    };
    program_ = (game / "mirvanto").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        game_.stop();
        window_.clear();
        locale_ = {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", c.language}};
        title_ = c.title;
        start_game();
        ASSERT_TRUE(shows([&](const Screenshot& s) { return prompt_shown(s, c.prompt); }))
            << errors();
        // SDL's disk audio says its own lines there too.
        const std::string told = errors();
        const std::string refused = "; the program's own texts stand in\n";
        std::size_t times = 0;
        for (std::size_t at = told.find(refused); at != std::string::npos;
             at = told.find(refused, at + 1)) {
            ++times;
        }
        EXPECT_EQ(times, c.told.empty() ? 0u : 1u) << told;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        press("Escape");
        EXPECT_EQ(game_.wait_for(30s), 0) << errors();
    }
}

// In English: the window's title, the title screen and the quit question;
// Y answers Yes, and I, the Hungarian letter, nothing.
class EnglishWindow : public RealWindow {
  protected:
    EnglishWindow() {
        locale_ = {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "en"}};
        title_ = "Arrow keys: move, CTRL: fire, ESC: quit";
    }
};

TEST_F(EnglishWindow, SpeaksEnglishAndYAnswersYes) {
    asks_and_quits("Press a key to start!", "i", "y");
}

// Task bars and window switchers show the program's own icon: the 64-pixel
// one, clear in its cut corners, with the white ship and the black sky.
TEST_F(RealWindow, ShowsTheProgramsIcon) {
    ASSERT_TRUE(shows(title_shown)) << errors();
    const sdltest::WindowIcon icon = sdltest::window_icon(display_name_, std::stoul(window_));
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    EXPECT_EQ(icon.argb.front() >> 24, 0u);
    EXPECT_EQ(icon.argb.back() >> 24, 0u);
    EXPECT_NE(std::count(icon.argb.begin(), icon.argb.end(), 0xFFFFFFFFu), 0);
    EXPECT_NE(std::count(icon.argb.begin(), icon.argb.end(), 0xFF000000u), 0);
}

// Closing through the system ends the program at once, without a question,
// on the title screen and in play alike.
TEST_F(RealWindow, ClosesWithoutAQuestion) {
    struct Case {
        bool in_play;
        bool close_box;  // else Alt+F4
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(std::string(c.in_play ? "in play" : "on the title screen") + ", " +
                     (c.close_box ? "close box" : "Alt+F4"));
        if (!game_.running()) {
            game_.stop();
            window_.clear();
            start_game();
        }
        ASSERT_TRUE(shows(title_shown)) << errors();
        if (c.in_play) {
            press("space");
            ASSERT_TRUE(shows(playing)) << errors();
        }
        if (c.close_box) {
            ASSERT_TRUE(sdltest::ask_window_to_close(display_name_, std::stoul(window_)));
        } else {
            press("alt+F4");
        }
        EXPECT_EQ(game_.wait_for(30s), 0) << errors();
    }
}

// A minute of play in the window, written down with --record: flying and
// firing, a ship lost, the quit question answered No, the window resized and
// put full screen and back, and the program stopped for 300 ms. The script
// replays in mirvanto-sim with every expect holding, and watched again with
// --replay it ends in the same state.
class RecordedGame : public RealWindow {
  protected:
    std::vector<std::string> arguments() const override { return {"--record", recording()}; }
    std::string recording() const { return work_ + "/game.txt"; }

    void hold(const std::string& key, std::chrono::milliseconds how_long) {
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "keydown", key}));
        std::this_thread::sleep_for(how_long);
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "keyup", key}));
    }

    // Round the field with the arrows, firing on the way.
    void fly_around() {
        for (const char* key : {"Up", "Left", "Down", "Right"}) {
            hold(key, 700ms);
            press("ctrl");
            std::this_thread::sleep_for(200ms);
            press("ctrl");
        }
    }

    std::string read_recording() const {
        std::ifstream in(recording());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(RecordedGame, ReplaysExactlyInTheSimulatorAndInTheWindow) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(shows(title_shown)) << errors();
    press("space");
    ASSERT_TRUE(shows(playing)) << errors();
    // Facing right and firing, while the UFO comes from behind at the ship's
    // height: the ship is lost, and back two seconds later.
    for (int i = 0; i < 6; ++i) {
        press("ctrl");
        std::this_thread::sleep_for(900ms);
    }
    fly_around();
    press("Escape");
    ASSERT_TRUE(shows(question_shown));
    press("n");
    ASSERT_TRUE(shows([](const Screenshot& s) { return !question_shown(s); }));
    ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "windowsize", window_, "800", "600"}));
    fly_around();
    press("alt+Return");
    std::this_thread::sleep_for(1s);
    press("alt+Return");
    fly_around();
    ASSERT_EQ(kill(game_.pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(game_.pid(), SIGCONT), 0);
    while (std::chrono::steady_clock::now() - start < 62s) {
        fly_around();
    }
    // Yes to the quit question; a game-over question open just then takes
    // the first Yes, and a new game begins.
    std::optional<int> status;
    for (int tries = 0; tries < 3 && !status; ++tries) {
        press("Escape");
        ASSERT_TRUE(shows(question_shown));
        press("i");
        status = game_.wait_for(5s);
    }
    ASSERT_EQ(status, 0) << errors();

    const std::string script = read_recording();
    // The first quit question was answered No.
    const std::size_t asked = script.find("a question: Biztosan");
    ASSERT_NE(asked, std::string::npos) << script;
    const std::size_t answered = std::min(script.find("answered ", asked), script.size());
    EXPECT_EQ(script.substr(answered, 11), "answered no") << script;
    for (const char* shown :
         {"the ship is lost", "\nwindow ", "\nsyskey RETURN", "\nrepeat ", "\ndown CTRL",
          "\ndown LEFT", "the program ended with 0", "\"running\":false"}) {
        EXPECT_NE(script.find(shown), std::string::npos) << shown << " in\n" << script;
    }
    // The stop shows as a wait of about its length. Whether a note of a late
    // timer follows depends on what the loop takes first when it wakes: an
    // input that reached it just before the stop comes before the timer.
    bool stalled = false;
    for (std::size_t at = script.find("\nwait "); at != std::string::npos;
         at = script.find("\nwait ", at + 1)) {
        stalled = stalled || std::stoi(script.substr(at + 6)) >= 250;
    }
    EXPECT_TRUE(stalled) << script;
    EXPECT_GE(std::count(script.begin(), script.end(), '\n'), 100);

    EXPECT_EQ(run_to_end({MIRVANTO_SIM_PROGRAM, recording()}, 60s), 0)
        << std::ifstream(work_ + "/replay.err").rdbuf();
    // Written where it was told, and kept all the same.
    const std::vector<std::filesystem::path> copies = kept();
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream copy(copies.front());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), script);
    // Watched at its own pace, its last expect checks the state it ends in.
    const char* installed = getenv("MIRVANTO_GAME");
    EXPECT_EQ(run_to_end({installed != nullptr ? installed : MIRVANTO_PROGRAM, "--replay",
                          recording(), "--exit-at-end"},
                         150s),
              0)
        << std::ifstream(work_ + "/replay.err").rdbuf();
    // A script that asks for output replays as well: the window has nowhere
    // to show it, which makes it no worse a script.
    const std::string asks = work_ + "/asks.txt";
    std::ofstream(asks) << "desktop 640 480\nstart\nadvance 100\nstate\nevents\nadvance 100\n";
    EXPECT_EQ(run_to_end({installed != nullptr ? installed : MIRVANTO_PROGRAM, "--replay", asks,
                          "--exit-at-end"},
                         30s),
              0)
        << std::ifstream(work_ + "/replay.err").rdbuf();
}

// P starts a game on the title screen as any key does; in play it pauses.
// Held ten seconds, the picture stands still with "Szünet" over it; P
// resumes. The recording shows the pause as a wait, and mirvanto-sim
// replays it to the same end, its frame at the pause the window's picture
// but for the notice, which the game's frame does not hold.
TEST_F(RecordedGame, PausesInPlayAndReplaysThePauseExactly) {
    if (std::string(CONVERT_PROGRAM).empty()) {
        GTEST_SKIP() << "ImageMagick's convert is needed";
    }
    ASSERT_TRUE(shows(title_shown)) << errors();
    press("p");
    ASSERT_TRUE(shows(playing)) << "P should start a game on the title screen; " << errors();
    fly_around();
    press("p");
    std::this_thread::sleep_for(1s);
    const std::optional<Screenshot> paused = screenshot();
    ASSERT_TRUE(paused);
    std::this_thread::sleep_for(9s);
    const std::optional<Screenshot> later = screenshot();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->pixels, paused->pixels) << "something moved while paused";
    press("p");
    ASSERT_TRUE(shows([&](const Screenshot& s) { return s.pixels != paused->pixels; }))
        << "P should resume";
    fly_around();
    press("Escape");
    ASSERT_TRUE(shows(question_shown));
    press("i");
    ASSERT_EQ(game_.wait_for(30s), 0) << errors();

    // The pause is the loop's lost time: the game's frame there, written by
    // the replay, is what the window showed under the notice.
    // It may come as several waits in a row: anything the window system
    // sends meanwhile (a screenshot's) wakes the loop, which writes down the
    // time lost so far.
    const std::string script = read_recording();
    std::size_t wait = std::string::npos;
    std::size_t run_start = std::string::npos;
    int run_ms = 0;
    for (std::size_t at = script.find('\n'); at != std::string::npos && wait == std::string::npos;
         at = script.find('\n', at + 1)) {
        if (script.compare(at + 1, 1, "#") == 0) {
            continue;
        }
        if (script.compare(at + 1, 5, "wait ") != 0) {
            run_start = std::string::npos;
            continue;
        }
        if (run_start == std::string::npos) {
            run_start = at;
            run_ms = 0;
        }
        run_ms += std::stoi(script.substr(at + 6));
        if (run_ms >= 9500) {
            wait = run_start;
        }
    }
    ASSERT_NE(wait, std::string::npos) << script;
    EXPECT_EQ(run_to_end({MIRVANTO_SIM_PROGRAM, recording()}, 60s), 0)
        << std::ifstream(work_ + "/replay.err").rdbuf();
    const std::optional<Screenshot> game_frame = sim_frame(script.substr(0, wait + 1));
    ASSERT_TRUE(game_frame) << std::ifstream(work_ + "/replay.err").rdbuf();
    const platform::Rect differs = differing_box(*paused, *game_frame);
    // Only the notice's box differs, across the middle a quarter of the way down.
    ASSERT_FALSE(differs.empty()) << "no notice over the paused picture";
    EXPECT_TRUE(differs.contains(paused->width / 2, paused->height / 4));
    EXPECT_LT(differs.width(), paused->width / 3);
    EXPECT_LT(differs.height(), paused->height / 6);
}

// A game played without --record is kept all the same, listed, and watched
// again with --replay last: paused, started again from its beginning, and
// played at 64x to its end, where its last expect finds the state the game
// ended in.
class KeptGame : public RealWindow {
  protected:
    std::string title(const std::string& window) {
        std::string name = sdltest::run({XDOTOOL_PROGRAM, "getwindowname", window}).value_or("");
        while (!name.empty() && name.back() == '\n') {
            name.pop_back();
        }
        return name;
    }
    // Waits a while for the title to hold `part` and to end with `end`.
    bool titled(const std::string& window, const std::string& part, const std::string& end) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            const std::string now = title(window);
            if (now.find(part) != std::string::npos && now.ends_with(end)) {
                return true;
            }
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
};

TEST_F(KeptGame, IsFoundAgainAndReplaysAt64xToTheSameEnd) {
    ASSERT_TRUE(shows(title_shown)) << errors();
    press("space");
    ASSERT_TRUE(shows(playing)) << errors();
    for (const char* key : {"Up", "Left", "Down", "Right", "Up", "Left", "Down", "Right"}) {
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "keydown", key}));
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "keyup", key}));
        press("ctrl");
    }
    press("Escape");
    ASSERT_TRUE(shows(question_shown));
    press("i");
    ASSERT_EQ(game_.wait_for(30s), 0) << errors();

    const std::vector<std::filesystem::path> games = kept();
    ASSERT_EQ(games.size(), 1u);
    const std::string recording = games.front().string();
    std::ifstream in(recording);
    const std::string script(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(script.find("\nformat 2\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\"running\":false"), std::string::npos) << script;
    const std::optional<std::string> listed = sdltest::run({installed_or_built(), "--list"});
    ASSERT_TRUE(listed);
    EXPECT_NE(listed->find(recording), std::string::npos) << *listed;
    Child sim = Child::start({MIRVANTO_SIM_PROGRAM, recording}, work_, "", work_ + "/sim.err");
    EXPECT_EQ(sim.wait_for(60s), 0) << std::ifstream(work_ + "/sim.err").rdbuf();

    Child replay = Child::start({installed_or_built(), "--replay", "last"}, work_,
                                work_ + "/replay.out", work_ + "/replay.err");
    std::string window;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (window.empty() && std::chrono::steady_clock::now() < deadline && replay.running()) {
        if (auto found =
                sdltest::run({XDOTOOL_PROGRAM, "search", "--onlyvisible", "--name",
                              "^mirvanto --replay " + games.front().filename().string()})) {
            std::istringstream(*found) >> window;
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window.empty()) << std::ifstream(work_ + "/replay.err").rdbuf();
    ASSERT_TRUE(sdltest::run({XDOTOOL_PROGRAM, "windowfocus", "--sync", window}));
    // At its own pace at first; paused two seconds in, it stays where it is.
    ASSERT_TRUE(titled(window, "  0:02 / ", "  1x")) << title(window);
    press("space");
    ASSERT_TRUE(titled(window, "", "  1x  paused")) << title(window);
    const std::string paused = title(window);
    EXPECT_EQ(paused.find("  0:00 / "), std::string::npos) << paused;
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(title(window), paused);
    press("Home");
    EXPECT_TRUE(titled(window, "  0:00 / ", "  1x  paused")) << title(window);
    // Sped up while it stands still, since at 64x the rest of the game is
    // over in a moment: a loaded machine could let it end before the title
    // was read.
    for (int i = 0; i < 7; ++i) {
        press("Right");
    }
    EXPECT_TRUE(titled(window, "  0:00 / ", "  64x  paused")) << title(window);
    press("space");
    // At the end the last frame stays, and the window waits for HOME or ESC.
    const auto ended = [&] {
        const std::string now = title(window);
        const std::size_t slash = now.rfind(" / ");
        const std::size_t time = now.rfind("  ", slash);
        const std::size_t speed = now.find("  ", slash);
        return slash != std::string::npos && time != std::string::npos &&
               speed != std::string::npos &&
               now.substr(time + 2, slash - time - 2) == now.substr(slash + 3, speed - slash - 3);
    };
    const auto end_by = std::chrono::steady_clock::now() + 60s;
    while (!ended() && replay.running() && std::chrono::steady_clock::now() < end_by) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(ended()) << title(window) << std::ifstream(work_ + "/replay.err").rdbuf();
    EXPECT_FALSE(replay.wait_for(1500ms)) << "the replay closed at its end";
    // The last frame is the game's, with the replay's notice over it in the
    // bottom-left corner, which the game's frame does not hold.
    if (!std::string(CONVERT_PROGRAM).empty()) {
        const std::optional<Screenshot> shown = screenshot();
        const std::optional<Screenshot> game_frame = sim_frame(script);
        ASSERT_TRUE(shown && game_frame);
        const platform::Rect notice = differing_box(*shown, *game_frame);
        EXPECT_FALSE(notice.empty()) << "no notice over the replay's last frame";
        EXPECT_LT(notice.right, shown->width / 2);
        EXPECT_GT(notice.top, shown->height / 2);
    }
    press("Home");
    EXPECT_TRUE(titled(window, "  0:0", "  64x")) << title(window);
    EXPECT_FALSE(ended());
    press("Escape");
    EXPECT_EQ(replay.wait_for(60s), 0) << std::ifstream(work_ + "/replay.err").rdbuf();
}

}  // namespace
