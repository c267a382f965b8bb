#pragma once
// The host in a web page: the shared message loop fed from the page's input
// (keys, pads and touch controls, the last two as keys by the desktop's pad
// rules), sleeping between messages through Asyncify (so that a question's
// nested loop waits as on the desktop), the picture on a canvas where it
// changed, the question dialogs drawn over it, and the sounds through Web
// Audio.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/dialog/notice.h"
#include "platform/dialog/open_dialogs.h"
#include "platform/files/builtin_files.h"
#include "platform/gdi/damage.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop_host.h"
#include "platform/loop/pad_keys.h"
#include "platform/web/page.h"

namespace web {

// The clocks and the input source are bases, so that they exist before the
// loop that reads them.
class WebHost final : private loop::RealClocks,
                      private loop::Source,
                      private loop::PadHost,
                      public loop::LoopHost {
  public:
    // Boxes this close go to the canvas as one, and at most this many after
    // a paint, as on the desktop.
    static constexpr int present_limit = 64;
    static constexpr int present_near = 256;
    static constexpr int picture_boxes = 1024;

    // The touch controls are one more pad, of this number.
    static constexpr int touch_pad = -1;

    // `title_shown` says whether the program shows its title screen, where P
    // does not pause and Start (a pad's, the touch controls', a tap on the
    // field) begins a game rather than asks to leave; absent, nothing but a
    // page out of sight pauses, and Start always asks.
    explicit WebHost(files::BuiltinFiles builtin, std::function<bool()> title_shown = {});

    bool register_window_class(const platform::WindowClass& window_class) override;
    platform::Rect desktop_rect() override { return desktop_; }
    void create_window(const platform::WindowSpec& window,
                       platform::WindowProcedure procedure) override;
    void show_window() override;

    platform::PaintTarget begin_paint() override;
    void end_paint() override;
    void play_sound(std::string_view file) override;

  protected:
    std::int64_t clock_seconds() override;
    void question_opened(loop::Question& question) override;
    void question_closed(loop::Question& question) override;
    void pause_changed() override;

  private:
    bool may_deliver(loop::MessageLoop& loop) override;
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t> deadline_ms) override;

    void handle(const PageEvent& event);
    void key_down(const PageEvent& event);
    void key_up(const PageEvent& event);
    void pointer(const PageEvent& event);
    void pad_button(const PageEvent& event);
    void pad_axis(const PageEvent& event);
    void answer(const PageEvent& event);
    void show_touch_question(const loop::Question* question);
    bool keyboard_holds(std::uint32_t vk) const;

    void pad_press(std::uint32_t vk) override { press_key(vk); }
    void pad_repeat(std::uint32_t vk) override { repeat_key(vk); }
    void pad_release(std::uint32_t vk) override;
    loop::PadScene pad_scene() override;
    void show(std::span<const platform::Rect> changed);
    void show_focus_changes();

    files::BuiltinFiles builtin_;
    platform::Rect desktop_;

    // What the program painted, and what the canvas shows: that with the
    // open dialogs over it, and its RGBA copy, which the canvas reads.
    gdi::Bitmap picture_;
    gdi::Context paint_;
    gdi::Bitmap screen_;
    std::vector<std::uint32_t> rgba_;
    gdi::Damage presented_{picture_boxes};
    bool shown_ = false;
    dialog::OpenDialogs dialogs_;
    // "Paused", over the picture while the loop holds, and where it was shown.
    dialog::Notice paused_{dialog::Notice::Place::middle};
    platform::Rect paused_shown_;

    // Keys down now, each as the virtual key it went down as.
    std::vector<std::pair<std::string, std::uint32_t>> down_keys_;
    loop::PadKeyboard pads_{*this};
    // The key a touch question button pressed, while it is held.
    std::uint32_t answer_key_ = 0;
    // Since the loop last woke: for the page's count of its busy time.
    double woke_ms_ = 0;
    int paints_ = 0;
};

}  // namespace web
