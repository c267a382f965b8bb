#pragma once
// What the game's handlers and phases work with: the state, the pictures and
// the platform.
#include "gfx/kepek.h"
#include "model/allapot.h"
#include "platform/host.h"

struct Jatek {
    Allapot& a;
    Kepek& kepek;
    platform::Host& host;
};
