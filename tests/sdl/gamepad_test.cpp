// Gamepads in the real host, on SDL's display-less drivers: SDL's virtual
// joysticks plugged in, pressed and pulled out while the loop runs, and the
// keys that come out of them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/vk.h"
#include "platform/loop/pad_keys.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/pad_mappings.h"
#include "platform/sdl/sdl_host.h"
#include "tests/support/displayless_sdl.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sdl_events.h"
#include "tests/support/virtual_pad.h"

namespace {

namespace vk = platform::vk;
using loop::Answer;
using loop::Message;
using loop::MessageKind;
using testsupport::VirtualPad;

// One of a pad's controls, pushed all the way, or as far as `value` says.
struct Control {
    bool is_axis;
    int which;
    int value;
};
Control button(int which) {
    return {false, which, 1};
}
Control axis(int which, int value) {
    return {true, which, value};
}

void push(VirtualPad& pad, const Control& c) {
    c.is_axis ? pad.axis(c.which, c.value) : pad.button(c.which, true);
}
void let_go(VirtualPad& pad, const Control& c) {
    c.is_axis ? pad.axis(c.which, VirtualPad::rest(c.which)) : pad.button(c.which, false);
}

class PadTest : public ::testing::Test {
  protected:
    PadTest() { testsupport::pads_in_background(); }

    void SetUp() override {
        ASSERT_TRUE(host.register_window_class({.name = "test"}));
        host.create_window({"test", "test", 320, 240}, [this](const Message& m) {
            if (m.kind == MessageKind::key_down) {
                keys_down.push_back(std::uint32_t(m.param));
            } else if (m.kind == MessageKind::timer) {
                ++ticks;
                if (on_tick) {
                    on_tick(ticks);
                }
            }
            return 0L;
        });
        host.show_window();
        // The loop wakes every few milliseconds, and reads the pads then.
        host.set_timer(1, 5);
    }

    // Lets `n` ticks pass with all they bring.
    void run(int n) {
        const int until = ticks + n;
        Message m;
        while (ticks < until && host.get_message(m)) {
            host.dispatch_message(m);
        }
    }

    // The key-downs that reached the window since the last call.
    std::vector<std::uint32_t> taken() { return std::exchange(keys_down, {}); }

    bool held(std::uint32_t vk) { return host.keys().held(vk); }

    // A question, open while `during` acts on each of its ticks.
    Answer ask(std::function<void(int)> during) {
        const int start = ticks;
        on_tick = [&](int t) { during(t - start); };
        const Answer answer = host.message_box("Biztosan ki akarsz lepni?", "Megerosites");
        on_tick = nullptr;
        return answer;
    }

    testsupport::DisplaylessSdl drivers;
    bool title = false;
    sdl::SdlHost host{{}, {}, [this] { return title; }};
    int ticks = 0;
    std::vector<std::uint32_t> keys_down;
    std::function<void(int)> on_tick;
};

// The mapping outside a question: what each control gives on the title
// screen and in play, held while it is held.
TEST_F(PadTest, EachControlIsItsKey) {
    struct Row {
        const char* what;
        bool title;
        Control control;
        std::uint32_t key;  // 0: none
    };
    const Row rows[] = {
        {"d-pad up", false, button(SDL_CONTROLLER_BUTTON_DPAD_UP), vk::up},
        {"d-pad down", false, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), vk::down},
        {"d-pad left", false, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), vk::left},
        {"d-pad right", false, button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), vk::right},
        {"stick up", false, axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), vk::up},
        {"stick down", false, axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), vk::down},
        {"stick left", false, axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), vk::left},
        {"stick right", false, axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), vk::right},
        {"A in play", false, button(SDL_CONTROLLER_BUTTON_A), vk::control},
        {"right trigger", false, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), vk::control},
        {"Start in play", false, button(SDL_CONTROLLER_BUTTON_START), vk::escape},
        {"Back in play", false, button(SDL_CONTROLLER_BUTTON_BACK), vk::escape},
        {"A on the title screen", true, button(SDL_CONTROLLER_BUTTON_A), vk::control},
        {"Start on the title screen", true, button(SDL_CONTROLLER_BUTTON_START), vk::enter},
        {"Back on the title screen", true, button(SDL_CONTROLLER_BUTTON_BACK), vk::escape},
        {"d-pad on the title screen", true, button(SDL_CONTROLLER_BUTTON_DPAD_UP), vk::up},
        {"B outside a question", false, button(SDL_CONTROLLER_BUTTON_B), 0},
        {"X", false, button(SDL_CONTROLLER_BUTTON_X), 0},
        {"left shoulder", true, button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 0},
        {"left trigger", false, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), 0},
        {"right stick", false, axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        title = row.title;
        VirtualPad pad;
        ASSERT_TRUE(pad.plugged());
        run(2);
        push(pad, row.control);
        run(2);
        EXPECT_EQ(taken(), row.key ? std::vector{row.key} : std::vector<std::uint32_t>{});
        if (row.key) {
            EXPECT_TRUE(held(row.key));
        }
        let_go(pad, row.control);
        run(2);
        EXPECT_EQ(taken(), std::vector<std::uint32_t>{});
        EXPECT_FALSE(held(row.key));
    }
}

// In a question the keys go to its buttons: the focus starts on Yes.
TEST_F(PadTest, AQuestionIsAnsweredByPad) {
    struct Row {
        const char* what;
        std::vector<Control> controls;  // each pushed and let go in turn
        Answer answer;
    };
    const Row rows[] = {
        {"A presses the focused button", {button(SDL_CONTROLLER_BUTTON_A)}, Answer::yes},
        {"B answers No", {button(SDL_CONTROLLER_BUTTON_B)}, Answer::no},
        {"the d-pad moves the focus",
         {button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), button(SDL_CONTROLLER_BUTTON_A)},
         Answer::no},
        {"the stick moves the focus",
         {axis(SDL_CONTROLLER_AXIS_LEFTX, -32768), axis(SDL_CONTROLLER_AXIS_LEFTX, 20000),
          axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), button(SDL_CONTROLLER_BUTTON_A)},
         Answer::no},
        {"Start, Back and the trigger neither answer nor move the focus",
         {button(SDL_CONTROLLER_BUTTON_START), button(SDL_CONTROLLER_BUTTON_BACK),
          axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), button(SDL_CONTROLLER_BUTTON_A)},
         Answer::yes},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        VirtualPad pad;
        run(2);
        title = true;  // no title screen comes before a question
        const Answer answer = ask([&](int t) {
            const std::size_t i = std::size_t(t / 2 - 1);
            if (t >= 2 && i < row.controls.size()) {
                t % 2 == 0 ? push(pad, row.controls[i]) : let_go(pad, row.controls[i]);
            }
        });
        EXPECT_EQ(answer, row.answer);
        EXPECT_EQ(taken(), std::vector<std::uint32_t>{}) << "the keys went to the question";
        title = false;
    }
}

// A stick's direction is down a quarter of the way out, and stays so until
// it comes back a little further in.
TEST_F(PadTest, TheStickHasADeadZoneWithHysteresis) {
    struct Step {
        int value;
        bool right;
        bool left;
    };
    const Step steps[] = {
        {9000, false, false}, {9300, true, false},   {7500, true, false},   {7100, false, false},
        {9000, false, false}, {32767, true, false},  {-9000, false, false}, {-9300, false, true},
        {-7500, false, true}, {-32768, false, true}, {0, false, false},
    };
    VirtualPad pad;
    run(2);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, step.value);
        run(2);
        EXPECT_EQ(held(vk::right), step.right);
        EXPECT_EQ(held(vk::left), step.left);
    }
    // Each way in was one key-down.
    EXPECT_EQ(taken(), (std::vector{vk::right, vk::right, vk::left}));
}

// Pulled out mid-game, a pad lets go of what it held; another one plugged
// in takes over, and several pads hold a key until the last lets go.
TEST_F(PadTest, PadsComeAndGoAndShareTheKeys) {
    auto first = std::make_unique<VirtualPad>();
    run(2);
    first->button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    first->button(SDL_CONTROLLER_BUTTON_A, true);
    run(2);
    EXPECT_TRUE(held(vk::right));
    EXPECT_TRUE(held(vk::control));
    first.reset();
    run(2);
    EXPECT_FALSE(held(vk::right));
    EXPECT_FALSE(held(vk::control));
    EXPECT_EQ(taken(), (std::vector{vk::control, vk::right})) << "in SDL's order of the buttons";

    VirtualPad one;
    run(2);
    VirtualPad two;  // while the loop sleeps with one attached
    run(2);
    one.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    two.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    run(2);
    one.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    run(2);
    EXPECT_TRUE(held(vk::right)) << "the other pad still holds it";
    two.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    run(2);
    EXPECT_FALSE(held(vk::right));
    EXPECT_EQ(taken(), (std::vector{vk::right, vk::right}));
}

// A pad's CTRL and the keyboard's are one key; the window losing the
// keyboard lets go of what the pads held too.
TEST_F(PadTest, PadAndKeyboardHoldOneKey) {
    VirtualPad pad;
    run(2);
    testsupport::push_key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    run(2);
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    run(2);
    EXPECT_TRUE(held(vk::control)) << "the keyboard still holds it";
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    testsupport::push_key(SDL_KEYUP, SDL_SCANCODE_LCTRL);
    run(2);
    EXPECT_TRUE(held(vk::control)) << "the pad still holds it";

    testsupport::push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    run(2);
    EXPECT_FALSE(held(vk::control));
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    run(2);
    EXPECT_FALSE(held(vk::control));
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    run(2);
    EXPECT_TRUE(held(vk::control)) << "pressed again, held again";
    EXPECT_EQ(taken(), (std::vector{vk::control, vk::control, vk::control, vk::control}));
}

// A held button repeats in the real loop: not before the delay, and no
// faster than the rate (tests/loop/pad_keys_test.cpp holds the exact rhythm).
TEST_F(PadTest, AHeldButtonRepeats) {
    using Clock = std::chrono::steady_clock;
    VirtualPad pad;
    run(2);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    const Clock::time_point pushed = Clock::now();
    const auto since = [&] {
        return long(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - pushed).count());
    };
    std::vector<long> at;  // each CTRL's time since the push
    while (since() < 900) {
        run(1);
        for (std::uint32_t key : taken()) {
            EXPECT_EQ(key, vk::control);
            at.push_back(since());
        }
    }
    const long held_ms = since();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    run(2);
    ASSERT_GE(at.size(), 2u) << "the press and at least one repeat";
    EXPECT_LT(at[0], 500) << "the press itself";
    EXPECT_GE(at[1], 499) << "a repeat before the delay (to a clock's millisecond)";
    EXPECT_LE(long(at.size()) - 1, (held_ms - 500) / 33 + 1) << "faster than the rate";
    EXPECT_EQ(taken(), std::vector<std::uint32_t>{}) << "a repeat after the release";
}

TEST(PadMappings, TheUserFileIsWhereXdgSays) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* file;
    };
    const Row rows[] = {
        {"/etc/x", "/home/u", "/etc/x/mirvanto/gamecontrollerdb.txt"},
        {nullptr, "/home/u", "/home/u/.config/mirvanto/gamecontrollerdb.txt"},
        {"", "/home/u", "/home/u/.config/mirvanto/gamecontrollerdb.txt"},
        {"relative", "/home/u", "/home/u/.config/mirvanto/gamecontrollerdb.txt"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(sdl::user_pad_mappings(row.xdg, row.home), row.file)
            << (row.xdg ? row.xdg : "(unset)") << ", " << (row.home ? row.home : "(unset)");
    }
}

// The file read as SDL reads one: this platform's lines only, the last for a
// GUID; a pad is handed its own and those SDL matches it with (another
// checksum of the name, another version), and every line whose GUID is no
// number.
TEST(PadMappings, AreReadAsSdlReadsThemAndHandedOutByPad) {
    const std::string one = "03000000aaaa00000100000001000000,One again,a:b1,platform:Linux,";
    const std::string odd = "xinput,X,a:b0,platform:Linux,";
    const std::string text =
        "# a comment\n\n"
        "03000000aaaa00000100000001000000,One,a:b0,platform:Linux,\r\n" +
        one + "\r\n03000000bbbb00000200000002000000,Two,a:b0,platform:Windows,\n" +
        "03000000cccc00000300000003000000,Three,a:b0,\n" + odd + "\nno comma";
    const sdl::PadMappings mappings(text, "Linux");
    EXPECT_EQ(mappings.size(), 2u);
    using Found = std::vector<std::string_view>;
    EXPECT_EQ(mappings.for_pad("03000000aaaa00000100000001000000"), (Found{odd, one}));
    EXPECT_EQ(mappings.for_pad("0300beefAAAA00000100000007000000"), (Found{odd, one}));
    EXPECT_EQ(mappings.for_pad("03000000aaaa00000200000001000000"), (Found{odd}));
    EXPECT_EQ(mappings.for_pad("03000000bbbb00000200000002000000"), (Found{odd}));
    EXPECT_EQ(mappings.for_pad("03000000cccc00000300000003000000"), (Found{odd}));
}

// A pad SDL does not know becomes one through the user's file or through
// SDL_GAMECONTROLLERCONFIG, plugged in before the program starts or after;
// the variable outranks the file, and a file that cannot be read is told.
// A file of some 63,000 mappings (3.9 MB, within the cap) is read in linear
// time: how long the window took to open with it is printed.
TEST(PadMappings, AnUnknownPadIsMappedByTheUser) {
    struct Row {
        const char* what;
        const char* file;  // the mapping's buttons, "" for no file, "/" for a folder
        const char* variable;
        bool plugged_before;
        int fires;  // the button that gives CTRL, -1 for none
        const char* told;
        int others = 0;  // mappings of other pads before the pad's
    };
    const Row rows[] = {
        {"no mapping", "", "", false, -1, ""},
        {"the file, plugged before", "a:b2", "", true, 2, ""},
        {"the file, plugged after", "a:b2", "", false, 2, ""},
        {"the variable", "", "a:b3", false, 3, ""},
        {"both", "a:b2", "a:b3", true, 3, ""},
        {"a folder for a file", "/", "", false, -1, "gamecontrollerdb.txt: "},
        {"63,000 lines, plugged before", "a:b2", "", true, 2, "", 63'000},
        {"63,000 lines, plugged after", "a:b2", "", false, 2, "", 63'000},
    };
    const testsupport::DisplaylessSdl drivers;
    testsupport::pads_in_background();
    // The pad's GUID is known only once SDL runs, and SDL reads the variable
    // as it starts.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const std::string guid = VirtualPad(VirtualPad::Kind::plain, "Odd Pad").guid();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const testsupport::ScratchDir config;
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        const std::filesystem::path file = config.path() / "mirvanto" / "gamecontrollerdb.txt";
        std::filesystem::create_directories(file.parent_path());
        if (std::string(row.file) == "/") {
            std::filesystem::create_directory(file);
        } else if (*row.file != 0) {
            std::ofstream out(file);
            out << "# a comment\n";
            for (int i = 0; i < row.others; ++i) {
                char line[64];
                std::snprintf(line, sizeof line, "%032x,P,a:b0,b:b1,platform:Linux,\n", i);
                out << line;
            }
            out << guid << ",Odd Pad," << row.file << ",platform:Linux,\n";
        }
        if (*row.variable != 0) {
            setenv("SDL_GAMECONTROLLERCONFIG",
                   (guid + ",Odd Pad," + row.variable + ",platform:Linux,").c_str(), 1);
        }
        std::optional<VirtualPad> pad;
        if (row.plugged_before) {
            SDL_InitSubSystem(SDL_INIT_JOYSTICK);
            pad.emplace(VirtualPad::Kind::plain, "Odd Pad");
        }
        int fired_by = -1;
        int fired = 0;
        {
            const auto start = std::chrono::steady_clock::now();
            sdl::SdlHost host({});
            testing::internal::CaptureStderr();
            ASSERT_TRUE(host.register_window_class({.name = "test"}));
            const std::string told = testing::internal::GetCapturedStderr();
            if (row.plugged_before) {
                SDL_QuitSubSystem(SDL_INIT_JOYSTICK);  // the host's own start holds it now
            }
            EXPECT_EQ(told.empty(), *row.told == 0) << told;
            EXPECT_NE(told.find(row.told), std::string::npos) << told;
            int ticks = 0;
            int button = 0;
            host.create_window({"test", "test", 64, 48}, [&](const Message& m) {
                if (m.kind == MessageKind::key_down && m.param == vk::control) {
                    fired_by = button;
                    ++fired;
                } else if (m.kind == MessageKind::timer) {
                    ++ticks;
                }
                return 0L;
            });
            if (row.others > 0) {
                std::cout << row.what << ": the window after "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count()
                          << " ms\n";
            }
            host.set_timer(1, 5);
            if (!pad) {
                pad.emplace(VirtualPad::Kind::plain, "Odd Pad");
            }
            Message m;
            for (button = 0; button < 4; ++button) {
                const int start = ticks;
                pad->button(button, true);
                while (ticks < start + 2 && host.get_message(m)) {
                    host.dispatch_message(m);
                }
                pad->button(button, false);
                while (ticks < start + 4 && host.get_message(m)) {
                    host.dispatch_message(m);
                }
            }
            pad.reset();
        }
        EXPECT_EQ(fired_by, row.fires);
        EXPECT_LE(fired, 1);
        unsetenv("SDL_GAMECONTROLLERCONFIG");
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
