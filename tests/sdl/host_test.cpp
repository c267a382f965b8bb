// The host on SDL's own display-less drivers: events in, messages out.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <functional>
#include <random>
#include <span>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/sdl/sdl_host.h"
#include "tests/support/displayless_sdl.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/sdl_events.h"

namespace {

using loop::Message;
using loop::MessageKind;
using testsupport::push_click;
using testsupport::push_key;

class HostTest : public ::testing::Test {
  protected:
    testsupport::DisplaylessSdl drivers;

    // Opens the window; every message it gets is kept.
    bool open(sdl::SdlHost& host) {
        if (!host.register_window_class({.name = "test"})) {
            return false;
        }
        const platform::Rect d = host.desktop_rect();
        host.create_window({"test", "test", d.right - d.left, d.bottom - d.top},
                           [this, &host](const Message& m) {
                               received.push_back(m);
                               if (on_message) {
                                   on_message(m);
                               }
                               // System keys go on to the platform, as the game
                               // leaves them; closing is only recorded.
                               if (m.kind == MessageKind::sys_key_down) {
                                   return host.default_window_procedure(m);
                               }
                               return 0L;
                           });
        host.show_window();
        return true;
    }

    // Delivers everything up to the paint that showing the window asked for.
    void deliver_until_paint(sdl::SdlHost& host) {
        Message m;
        while (host.get_message(m)) {
            host.dispatch_message(m);
            if (m.kind == MessageKind::paint) {
                return;
            }
        }
    }

    std::vector<Message> keys() const {
        std::vector<Message> out;
        for (const Message& m : received) {
            if (m.kind == MessageKind::key_down || m.kind == MessageKind::sys_key_down ||
                m.kind == MessageKind::close) {
                out.push_back(m);
            }
        }
        return out;
    }

    int paints() const {
        return int(std::count_if(received.begin(), received.end(),
                                 [](const Message& m) { return m.kind == MessageKind::paint; }));
    }

    std::vector<Message> received;
    std::function<void(const Message&)> on_message;
};

// A picture in which every pixel differs from its neighbours.
gdi::Bitmap pattern(int width, int height) {
    gdi::Bitmap b = gdi::Bitmap::color(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            b.set_pixel(x, y,
                        (std::uint32_t(x) * 2654435761u ^ std::uint32_t(y) * 40503u) & 0xFFFFFFu);
        }
    }
    return b;
}

// What the display shows: what the window surface held where and when it was
// presented. A test forgets it wherever the display would lose it.
gdi::Bitmap shown;
constexpr gdi::Pixel forgotten = 0x7F007F;

void forget_what_is_shown() {
    for (int y = 0; y < shown.height(); ++y) {
        std::fill_n(shown.row(y), shown.width(), forgotten);
    }
}

const gdi::Pixel* surface_row(const SDL_Surface& s, int y) {
    return reinterpret_cast<const gdi::Pixel*>(static_cast<const unsigned char*>(s.pixels) +
                                               std::ptrdiff_t(y) * s.pitch);
}

}  // namespace

// The test program's link sends the host's presents here first.
extern "C" int __real_SDL_UpdateWindowSurfaceRects(SDL_Window*, const SDL_Rect*, int);
extern "C" int __wrap_SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects,
                                                   int count) {
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s != nullptr) {
        if (s->w != shown.width() || s->h != shown.height()) {
            shown = gdi::Bitmap::color(s->w, s->h);  // a new size shows nothing yet
            forget_what_is_shown();
        }
        for (const SDL_Rect& r : std::span(rects, std::size_t(count))) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                std::copy_n(surface_row(*s, y) + r.x, r.w, shown.row(y) + r.x);
            }
        }
    }
    return __real_SDL_UpdateWindowSurfaceRects(window, rects, count);
}

namespace {

// How many pixels that the display shows inside `box` (but not in `except`)
// differ from `picture`, which may reach beyond it; -1 when it is larger.
int differences(const gdi::Bitmap& picture, const platform::Rect& box,
                const platform::Rect& except = {}) {
    if (shown.width() > picture.width() || shown.height() > picture.height()) {
        return -1;
    }
    const platform::Rect area = platform::intersection(box, {0, 0, shown.width(), shown.height()});
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            n += !except.contains(x, y) && (shown.pixel(x, y) & 0xFFFFFFu) != picture.pixel(x, y);
        }
    }
    return n;
}

// Whether the display shows all that the window surface holds.
bool shows_the_surface(SDL_Window* window) {
    const SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr || s->w != shown.width() || s->h != shown.height()) {
        return false;
    }
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if ((surface_row(*s, y)[x] & 0xFFFFFFu) != shown.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

bool same(const Message& a, const Message& b) {
    return a.kind == b.kind && a.param == b.param && a.alt == b.alt;
}

TEST_F(HostTest, KeysBecomeMessagesAndTheKeyState) {
    sdl::SdlHost host({});
    ASSERT_TRUE(open(host));
    push_key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL, 1);  // the keyboard's repeat
    push_key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL, KMOD_CTRL);
    push_key(SDL_KEYUP, SDL_SCANCODE_LCTRL, KMOD_RCTRL);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_LALT);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_F10);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_Q, KMOD_RALT | KMOD_LCTRL);  // AltGr: a plain key
    push_key(SDL_KEYDOWN, SDL_SCANCODE_KP_8);                       // Num Lock off: up
    push_key(SDL_KEYUP, SDL_SCANCODE_KP_8, KMOD_NUM);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_UNKNOWN);
    deliver_until_paint(host);

    const std::vector<Message> expected = {
        {MessageKind::key_down, 0x11, false},     {MessageKind::key_down, 0x11, false},
        {MessageKind::key_down, 0x11, false},     {MessageKind::sys_key_down, 0x73, true},
        {MessageKind::sys_key_down, 0x79, false}, {MessageKind::key_down, 'Q', false},
        {MessageKind::key_down, 0x26, false},
    };
    // Alt+F4 goes on to the default handling, which asks the window to close.
    std::vector<Message> got = keys();
    ASSERT_EQ(got.size(), expected.size() + 1);
    EXPECT_TRUE(same(got[0], expected[0]));
    EXPECT_TRUE(same(got[1], expected[1]));
    EXPECT_TRUE(same(got[2], expected[2]));
    EXPECT_TRUE(same(got[3], expected[3]));
    EXPECT_EQ(got[4].kind, MessageKind::close);
    for (std::size_t i = 4; i < expected.size(); ++i) {
        EXPECT_TRUE(same(got[i + 1], expected[i])) << i;
    }

    EXPECT_TRUE(host.async_key_state(0x11)) << "the right CTRL is still down";
    EXPECT_TRUE(host.async_key_state(0x11));
    EXPECT_FALSE(host.async_key_state(0x73)) << "a system key is no game's, held or not";
    EXPECT_TRUE(host.async_key_state(0x26)) << "pressed since the last poll";
    EXPECT_FALSE(host.async_key_state(0x26)) << "and released under the code it went down with";
    push_key(SDL_KEYUP, SDL_SCANCODE_RCTRL);
    host.invalidate_window();
    deliver_until_paint(host);
    EXPECT_FALSE(host.async_key_state(0x11));
}

TEST_F(HostTest, ClosingAndEndingAreCloseRequests) {
    sdl::SdlHost host({});
    ASSERT_TRUE(open(host));
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    deliver_until_paint(host);
    ASSERT_EQ(keys().size(), 2u);
    EXPECT_EQ(keys()[0].kind, MessageKind::close);
    EXPECT_EQ(keys()[1].kind, MessageKind::close);
}

TEST_F(HostTest, AClickThatStartsAndEndsOnAButtonAnswers) {
    sdl::SdlHost host({});
    ASSERT_TRUE(open(host));
    const platform::Rect d = host.desktop_rect();
    const loop::Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    dialog::DialogFonts fonts;
    const dialog::DialogLayout l =
        dialog::layout_dialog(question, fonts, d.right - d.left, d.bottom - d.top, 0);
    const int y = (l.yes.top + l.yes.bottom) / 2;
    const int yes = (l.yes.left + l.yes.right) / 2;
    const int no = (l.no.left + l.no.right) / 2;
    push_click(SDL_MOUSEBUTTONDOWN, yes, y);  // slides off Igen: no answer
    push_click(SDL_MOUSEBUTTONUP, no, y);
    push_click(SDL_MOUSEBUTTONDOWN, no, y);
    push_click(SDL_MOUSEBUTTONUP, no, y);
    EXPECT_EQ(host.message_box(question.text(), question.caption()), loop::Answer::no);
}

// The question's box comes, moves its focus and goes over the window's picture
// without a paint, as a box on a desktop does: what it covered comes back.
TEST_F(HostTest, AQuestionComesAndGoesWithoutAPaint) {
    sdl::SdlHost host({});
    gdi::Bitmap picture;
    platform::Rect all;
    dialog::DialogLayout l;
    int step = 0;
    const loop::Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    constexpr gdi::Pixel focus = 0x0078D7;
    on_message = [&](const Message& m) {
        if (m.kind == MessageKind::paint) {
            gdi::Context from;
            from.select(&picture);
            gdi::bit_blt(host.begin_paint().context, 0, 0, picture.width(), picture.height(), from,
                         0, 0, gdi::Rop::srccopy);
            host.end_paint();
        } else if (m.kind == MessageKind::timer && step == 0) {
            // The box is up, and nothing around it changed.
            EXPECT_GT(differences(picture, l.frame), l.frame.width() * l.frame.height() / 2);
            EXPECT_NE(shown.pixel(l.no.left, (l.no.top + l.no.bottom) / 2), focus);
            push_key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
            ++step;
        } else if (m.kind == MessageKind::timer && step == 1) {
            EXPECT_EQ(shown.pixel(l.no.left, (l.no.top + l.no.bottom) / 2), focus);
            push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
            ++step;
        }
    };
    ASSERT_TRUE(open(host));
    const platform::Rect d = host.desktop_rect();
    picture = pattern(d.right - d.left, d.bottom - d.top);
    all = {0, 0, picture.width(), picture.height()};
    dialog::DialogFonts fonts;
    l = dialog::layout_dialog(question, fonts, picture.width(), picture.height(), 0);
    deliver_until_paint(host);
    ASSERT_EQ(differences(picture, all), 0);

    const int before = paints();
    host.set_timer(1, 5);
    EXPECT_EQ(host.message_box(question.text(), question.caption()), loop::Answer::no);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(paints(), before);
    EXPECT_FALSE(host.message_loop().paint_pending());
    EXPECT_EQ(differences(picture, all), 0);
}

// What the window shows is what the program painted, exactly, whether a paint
// copies its whole frame or only what changed: across exposures, a new size,
// fullscreen and back, and under and around a question's box.
TEST_F(HostTest, TheWindowShowsWhatWasPaintedWhereverItChanged) {
    sdl::SdlHost host({});
    gdi::Bitmap frame;
    std::mt19937 gen(5);
    int tick = 0;
    int checked = 0;
    const loop::Question question{"Biztosan ki akarsz lepni?", "Megerosites"};
    dialog::DialogFonts fonts;
    auto paint = [&] {
        const platform::PaintTarget target = host.begin_paint();
        gdi::Context dc;
        dc.select(&frame);
        for (int i = 0; i < 4; ++i) {
            const int x = int(gen() % unsigned(frame.width())),
                      y = int(gen() % unsigned(frame.height()));
            dc.set_brush_color(gen() & 0xFFFFFF);
            gdi::rectangle(dc, x - 20, y - 10, x + int(gen() % 90), y + int(gen() % 40));
        }
        const gdi::Damage changed = frame.damage();
        frame.damage().clear();
        const platform::Rect all{0, 0, frame.width(), frame.height()};
        for (const platform::Rect& box :
             target.holds_last_frame ? changed.boxes() : std::span(&all, 1)) {
            gdi::bit_blt(target.context, box.left, box.top, box.width(), box.height(), dc, box.left,
                         box.top, gdi::Rop::srccopy);
        }
        host.end_paint();
        platform::Rect covered{};
        if (!host.message_loop().questions().empty()) {
            int w = 0, h = 0;
            SDL_GetWindowSize(host.window(), &w, &h);
            covered = dialog::layout_dialog(question, fonts, w, h, 0).frame;
        }
        ASSERT_EQ(differences(frame, all, covered), 0) << "tick " << tick;
        ASSERT_TRUE(shows_the_surface(host.window())) << "tick " << tick;
        ++checked;
    };
    auto event = [&] {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_EXPOSED;
        switch (tick) {
            case 3:
            case 17:
                forget_what_is_shown();
                SDL_PushEvent(&e);
                break;
            case 6:
                SDL_SetWindowSize(host.window(), frame.width() / 2 + 1, frame.height() / 3);
                break;
            case 9:
                SDL_SetWindowSize(host.window(), frame.width(), frame.height());
                break;
            case 12:
            case 14:
                forget_what_is_shown();  // the window changes hands with the screen
                push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
                break;
            case 20:
                EXPECT_EQ(host.message_box(question.text(), question.caption()), loop::Answer::yes);
                break;
            case 27:
                push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
                break;
            default:
                break;
        }
    };
    on_message = [&](const Message& m) {
        if (m.kind == MessageKind::paint) {
            paint();
        } else if (m.kind == MessageKind::timer) {
            ++tick;
            host.invalidate_window();
            if (tick == 35) {
                host.destroy_window();
            }
            event();
        } else if (m.kind == MessageKind::destroy) {
            host.post_quit_message(0);
        }
    };
    ASSERT_TRUE(open(host));
    const platform::Rect d = host.desktop_rect();
    frame = pattern(d.right - d.left, d.bottom - d.top);
    frame.track_damage(64);
    host.set_timer(1, 2);
    Message m;
    while (host.get_message(m)) {
        host.dispatch_message(m);
    }
    EXPECT_GE(tick, 35);
    EXPECT_GE(checked, 30);
}

// Alt+Enter toggles fullscreen once however long it is held: the keyboard's
// repeats reach the default handling as system keys and toggle nothing.
TEST_F(HostTest, AltEnterHeldTogglesFullscreenOnce) {
    sdl::SdlHost host({});
    ASSERT_TRUE(open(host));
    const auto fullscreen = [&] {
        return (SDL_GetWindowFlags(host.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    for (const bool expected : {true, false}) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT);
        push_key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1);
        push_key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT);
        host.invalidate_window();
        deliver_until_paint(host);
        EXPECT_EQ(fullscreen(), expected);
    }
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const Message& m) { return m.kind == MessageKind::sys_key_down; }),
              4);
}

// The rectangle the program reads is the window's as it is now, and counts
// no more beyond what shows of the picture than the window asked to reach.
TEST_F(HostTest, TheWindowsRectangleFollowsTheWindowWithinItsReach) {
    sdl::SdlHost host({});
    ASSERT_TRUE(host.register_window_class({.name = "test"}));
    host.create_window({"test", "test", 64, 48, 11, 26}, [](const Message&) { return 0L; });
    host.show_window();
    const platform::Rect shown = host.window_rect();
    EXPECT_EQ(shown.width(), 64);
    EXPECT_EQ(shown.height(), 48);
    for (const auto& [w, h, outer_w, outer_h] :
         {std::array{100, 100, 75, 74}, std::array{50, 40, 50, 40}}) {
        SDL_SetWindowSize(host.window(), w, h);
        host.invalidate_window();
        deliver_until_paint(host);
        EXPECT_EQ(host.window_rect().width(), outer_w) << w << " x " << h;
        EXPECT_EQ(host.window_rect().height(), outer_h) << w << " x " << h;
    }
}

// Whether no driver works, or SDL would fall back on one that shows nothing:
// the message names each driver tried with SDL's own words.
TEST_F(HostTest, WithoutADisplayStartUpFailsWithAMessage) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    struct Case {
        const char* driver;  // empty: none asked for
        const char* told;
    };
    for (const Case& c : {Case{"no-such-display", "no-such-display: no-such-display not available"},
                          Case{"", "x11: x11 not available; "}}) {
        SCOPED_TRACE(c.driver);
        if (*c.driver != 0) {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
            setenv("DISPLAY", ":65000", 1);
        }
        sdl::SdlHost host({});
        testing::internal::CaptureStderr();
        EXPECT_FALSE(host.register_window_class({.name = "test"}));
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(std::string("cannot open a window: ") + c.told), std::string::npos)
            << told;
        EXPECT_EQ(told.find("offscreen"), std::string::npos) << told;
    }
    if (display) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

// The icon only dresses the window: a broken one is told, and the window
// opens with the standard icon.
TEST_F(HostTest, AnUnreadableIconIsToldAndTheWindowOpensAnyway) {
    const unsigned char broken[] = {'B', 'M', 0, 1, 2, 3};
    sdl::SdlHost host({}, broken);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(host.register_window_class({.name = "test", .icon = platform::Icon::program}));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("the window's icon cannot be read"), std::string::npos) << told;
}

TEST_F(HostTest, WithoutSoundTheProgramGoesOnSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    sdl::SdlHost host({});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(open(host));
    host.play_sound("loveshang.wav");
    host.play_sound("loveshang.wav");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("no sound"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
}

// SDL's dummy driver writes out every picture presented to it, here into the
// working directory.
std::size_t presented(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        n += entry.path().extension() == ".bmp" ? 1 : 0;
    }
    return n;
}

// Nobody sees a hidden window: it is painted as always, for the game's world
// goes on, but nothing is presented until it shows again.
TEST_F(HostTest, AHiddenWindowIsPaintedButNotPresented) {
    const testsupport::WorkingDirectory folder;
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    sdl::SdlHost host({});
    ASSERT_TRUE(host.register_window_class({.name = "test"}));
    int paints = 0;
    host.create_window({"test", "test", 64, 48}, [&](const Message& m) {
        if (m.kind == MessageKind::paint) {
            host.begin_paint();
            host.end_paint();
            ++paints;
        }
        return 0L;
    });
    host.show_window();
    deliver_until_paint(host);
    EXPECT_EQ(presented(folder.path()), 1u);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    SDL_HideWindow(window);
    for (int i = 0; i < 3; ++i) {
        host.invalidate_window();
        deliver_until_paint(host);
    }
    EXPECT_EQ(paints, 4);
    EXPECT_EQ(presented(folder.path()), 1u);
    SDL_ShowWindow(window);
    host.invalidate_window();
    deliver_until_paint(host);
    EXPECT_EQ(paints, 5);
    EXPECT_EQ(presented(folder.path()), 2u);
    unsetenv("SDL_VIDEO_DUMMY_SAVE_FRAMES");
}

}  // namespace
