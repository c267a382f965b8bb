#pragma once
// SDL's drivers that need no display nor sound device, asked for by name for
// as long as the object lives, so that the real host runs in any test.
#include <stdlib.h>

namespace testsupport {

class DisplaylessSdl {
  public:
    DisplaylessSdl() {
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DisplaylessSdl() {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    DisplaylessSdl(const DisplaylessSdl&) = delete;
    DisplaylessSdl& operator=(const DisplaylessSdl&) = delete;
};

}  // namespace testsupport
