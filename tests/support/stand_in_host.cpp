#include "tests/support/stand_in_host.h"

namespace testsupport {

// Not delegating to the other: its arguments would name the still clock and
// source before their base is made (clang 14's -Wuninitialized); here the
// base comes first, and LoopHost after it.
StandInHost::StandInHost(StandInSetup setup)
    : LoopHost(still_clock, still_source),
      setup_(setup),
      window_(gdi::Bitmap::color(setup.width, setup.height)) {
    paint_.select(&window_);
}

StandInHost::StandInHost(loop::Clock& clock, loop::Source& source, StandInSetup setup)
    : LoopHost(clock, source),
      setup_(setup),
      window_(gdi::Bitmap::color(setup.width, setup.height)) {
    paint_.select(&window_);
}

platform::PaintTarget StandInHost::begin_paint() {
    const bool held = painted_;
    painted_ = true;
    return {paint_, held};
}

}  // namespace testsupport
