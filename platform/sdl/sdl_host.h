#pragma once
// The host over SDL: the shared message loop fed from SDL's events, a window
// surface to paint into, the question dialogs drawn over its picture, and
// the audio device.
#include <SDL.h>

#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/dialog/notice.h"
#include "platform/dialog/open_dialogs.h"
#include "platform/files/builtin_files.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop_host.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/outer_rect.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/sound_bank.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window_system.h"

namespace sdl {

// The clocks and the input source are bases, so that they exist before the
// loop that reads them.
class SdlHost final : private loop::RealClocks,
                      private loop::Source,
                      private PadHost,
                      public loop::LoopHost {
  public:
    // Each box presented is a request to the display, but what it costs
    // there follows its pixels far more than the number of requests (under
    // Xvfb at 1920 x 1080, 64 boxes merged only when their union adds at
    // most 256 pixels cost the display a third of what 16 boxes do): boxes
    // that lie this close go as one, and there are at most this many after
    // a paint. The kept picture notes up to `picture_boxes` first.
    static constexpr int present_limit = 64;
    static constexpr int present_near = 256;
    static constexpr int picture_boxes = 1024;

    // `title_shown` says whether the program shows its title screen, where a
    // pad's Start begins rather than asks to leave, and P does not pause;
    // absent, it never does, and nothing pauses.
    explicit SdlHost(files::BuiltinFiles builtin, std::span<const unsigned char> icon = {},
                     std::function<bool()> title_shown = {});
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    bool register_window_class(const platform::WindowClass& window_class) override;
    // The desktop's rectangle starts at the origin, as the whole screen's
    // did, whatever panel lies above or left of the part windows may use.
    platform::Rect desktop_rect() override {
        return {0, 0, window_.desktop().width(), window_.desktop().height()};
    }
    void create_window(const platform::WindowSpec& window,
                       platform::WindowProcedure procedure) override;
    void show_window() override;
    long default_window_procedure(const loop::Message& message) override;
    void destroy_window() override;

    platform::PaintTarget begin_paint() override;
    void end_paint() override;

    // The window itself, for those who look at what it shows.
    SDL_Window* window() const { return window_.get(); }
    void play_sound(std::string_view file) override;

  protected:
    std::int64_t clock_seconds() override;
    void question_opened(loop::Question& question) override;
    void question_closed(loop::Question& question) override;
    void pause_changed() override;

  private:
    struct SdlQuit {
        ~SdlQuit() { SDL_Quit(); }
    };
    struct CursorFree {
        void operator()(SDL_Cursor* c) const { SDL_FreeCursor(c); }
    };

    bool may_deliver(loop::MessageLoop& loop) override;
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) override;

    void handle(const SDL_Event& event);
    void window_event(const SDL_WindowEvent& event);
    void key_down(const SDL_KeyboardEvent& event);
    void key_up(const SDL_KeyboardEvent& event);
    void mouse_button(const SDL_MouseButtonEvent& event);
    void forget_keys();
    bool keyboard_holds(std::uint32_t vk) const;
    int wait_timeout(std::optional<std::uint64_t> deadline_ms) const;

    void pad_press(std::uint32_t vk) override { press_key(vk); }
    void pad_repeat(std::uint32_t vk) override { repeat_key(vk); }
    void pad_release(std::uint32_t vk) override;
    PadScene pad_scene() override;
    void measure_window();
    void toggle_fullscreen();
    void show(std::span<const platform::Rect> changed);
    void show_focus_changes();

    SdlQuit quit_;  // first made, last gone
    files::BuiltinFiles builtin_;
    std::span<const unsigned char> icon_;
    GameWindow window_;
    std::optional<Screen>& screen_ = window_.screen();
    std::unique_ptr<SDL_Cursor, CursorFree> cursor_;
    std::unique_ptr<AudioDevice> audio_;
    std::optional<SoundBank> sounds_;

    // What the program painted, at the client area's size: what the window
    // shows under the dialogs, kept so that they come and go without a paint.
    gdi::Bitmap picture_;
    gdi::Context paint_;
    gdi::Damage presented_{picture_boxes};
    dialog::OpenDialogs dialogs_;
    // "Paused", over the picture while the loop holds, and where it was shown.
    dialog::Notice paused_{dialog::Notice::Place::middle};
    platform::Rect paused_shown_;
    Gamepads pads_{*this};

    // The virtual key that each physical key gave when it went down, so that
    // its release matches its press whatever Num Lock did meanwhile.
    std::array<std::uint32_t, SDL_NUM_SCANCODES> down_keys_{};
    // Alt+Enter presses on their way to the default handling; the keyboard's
    // repeats of one, which follow it there, toggle nothing.
    int fullscreen_presses_ = 0;
};

}  // namespace sdl
