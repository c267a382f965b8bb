#include "tests/support/stand_in_host.h"

namespace testsupport {

StandInHost::StandInHost(StandInSetup setup) : StandInHost(still_clock, still_source, setup) {}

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
