#pragma once
// Someone who watches a run on virtual time at its own pace: a window that
// shows the frames of a replay as its time passes in real time, at the
// speed its player steers it to.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/loop/question.h"

namespace loop {

// The run's picture as its last frame pass left it, drawn only when someone
// looks: a watcher that shows a fast replay at the display's pace need not
// draw every frame it passes over.
class Picture {
  public:
    // None before the first paint.
    virtual gdi::Bitmap* draw() = 0;

  protected:
    ~Picture() = default;
};

class Watcher {
  public:
    virtual ~Watcher() = default;
    // The run's time is about to reach `ms`: returns once that is due in
    // real time; false when the watcher stops the run.
    virtual bool wait_until(std::uint64_t ms) = 0;
    // A frame pass has ended (`painted`), or a question opened or closed:
    // the picture, with the questions open over it, outermost first. Both
    // are the run's: the watcher may look at them now, and in the calls the
    // run makes of it, until ended().
    virtual void show(Picture& picture, const std::vector<Question*>& questions, bool painted) = 0;
    virtual void play_sound(std::string_view file) = 0;
    // The run is over: nothing it showed may be looked at any more.
    virtual void ended() = 0;
    // Whether the watcher stopped the run to watch it again from its start;
    // asked once the run is over, and true only once for each such stop.
    virtual bool restarting() = 0;
    // An expect line compares the state now: its state line. The picture
    // shown last is the frame that `frame` would write.
    virtual void checked(std::string_view state_line) { (void)state_line; }
    // The script has ended, run through, failed or stopped, and ended() is
    // still to come: the state line it ended in.
    virtual void finished(std::string_view state_line) { (void)state_line; }
    // The most pixels of desktop the watcher can hold: a run that asks for a
    // larger one is refused at its `desktop` line, before anything is made.
    virtual std::uint64_t max_desktop_pixels() const { return UINT64_MAX; }
};

}  // namespace loop
