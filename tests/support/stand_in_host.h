#pragma once
// The one stand-in for the platform that tests put under the game or the
// message loop: a host over the shared loop (timers, repaints, questions,
// the key state and the default handling are the real ones), with a desktop
// of a given size, a window that keeps what is painted into it, and sounds
// that go nowhere. A test that needs more extends it: its own clock and
// input, a trace of what reached the window. A new request of the seam is
// given a stand-in here, once.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "platform/loop/clock.h"
#include "platform/loop/loop_host.h"
#include "platform/loop/message_loop.h"

namespace testsupport {

struct StandInSetup {
    int width = 640;  // the desktop's and the window's picture's
    int height = 480;
    std::int64_t clock_seconds = 1;  // what seeds the game's random numbers
};

namespace detail {
// Time stands still: the loop may deliver whatever waits, and when nothing
// does, the run is over.
class StillSource final : public loop::Source {
  public:
    bool may_deliver(loop::MessageLoop&) override { return true; }
    void wait(loop::MessageLoop& loop, std::optional<std::uint64_t>) override { loop.abandon(); }
};

// The stand-in's own clock and source exist before the loop built on them.
struct StillWorld {
    loop::VirtualClock still_clock;
    StillSource still_source;
};
}  // namespace detail

class StandInHost : private detail::StillWorld, public loop::LoopHost {
  public:
    // On a clock and a source of its own, where time stands still.
    explicit StandInHost(StandInSetup setup = {});
    // On the test's clock and source, which outlive it.
    StandInHost(loop::Clock& clock, loop::Source& source, StandInSetup setup = {});

    bool register_window_class(const platform::WindowClass&) override { return true; }
    platform::Rect desktop_rect() override { return {0, 0, setup_.width, setup_.height}; }
    void show_window() override { invalidate_window(); }
    // The window holds the last frame from the second paint on.
    platform::PaintTarget begin_paint() override;
    void end_paint() override {}
    void play_sound(std::string_view) override {}

    const gdi::Bitmap& window() const { return window_; }

  protected:
    std::int64_t clock_seconds() override { return setup_.clock_seconds; }

  private:
    StandInSetup setup_;
    gdi::Bitmap window_;
    gdi::Context paint_;
    bool painted_ = false;
};

}  // namespace testsupport
