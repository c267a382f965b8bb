#pragma once
// What the game's handlers and phases work with: the state, the pictures and
// what they may ask of the platform.
#include "gfx/kepek.h"
#include "model/allapot.h"
#include "platform/host/host.h"

struct Jatek {
    Allapot& a;
    Kepek& kepek;
    platform::Requests& host;
};
