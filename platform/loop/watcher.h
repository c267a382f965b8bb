#pragma once
// Someone who watches a run on virtual time at its own pace: a window that
// shows the frames of a replay as its time passes in real time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"

namespace loop {

class Watcher {
  public:
    virtual ~Watcher() = default;
    // The run's time is about to reach `ms`: returns once as much real time
    // has passed since the first call; false when the watcher stops the run.
    virtual bool wait_until(std::uint64_t ms) = 0;
    // A frame pass has ended, or a question opened or closed: the picture,
    // with the questions open over it, outermost first.
    virtual void show(gdi::Bitmap& frame, const std::vector<Question*>& questions) = 0;
    virtual void play_sound(std::string_view file) = 0;
    // Whether show() is wanted for the frame pass that ends now: drawing a
    // frame is most of what a replay costs, so one that races through a run
    // looks only now and then.
    virtual bool wants_frame() { return true; }
    // An expect line compares the state now: the state line, and the frame
    // that `frame` would write (null before the first paint).
    virtual void checked(std::string_view state_line, const gdi::Bitmap* frame) {
        (void)state_line;
        (void)frame;
    }
    // The script has ended, run through, failed or stopped: the state line,
    // and the last frame (null when nothing was painted).
    virtual void finished(std::string_view state_line, const gdi::Bitmap* frame) {
        (void)state_line;
        (void)frame;
    }
};

}  // namespace loop
