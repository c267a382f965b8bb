#pragma once
// The program: everything it keeps for its run, and its two entry points.
#include <memory>

#include "gfx/kepek.h"
#include "model/allapot.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/kept_frame.h"
#include "platform/host/host.h"

struct Alkalmazas {
    explicit Alkalmazas(platform::WindowRequests& h) : host(h) {}

    platform::WindowRequests& host;
    Allapot allapot;
    Kepek kepek;
    gdi::FontHandle betuk;  // the title font, made by the first title pass

    // The off-screen frame and the sprite context are made once and reused,
    // so that a paint allocates nothing. A pass records what it draws, and
    // the frame, kept from pass to pass, is drawn again only where that
    // differs from what the pass before drew.
    gdi::KeptFrame megtartott;
    gdi::Context Memhdc;
    gdi::Context kepkezelo;

    // For tests only, to hold the pass above to the picture it must give:
    // every paint draws straight into this frame, cleared, and copies it
    // whole.
    bool teljeskepkocka = false;
    gdi::Bitmap Membitmap;
};

// Start-up, the window and the message loop; returns the program's exit code.
int WinMain(platform::Startup& host, Alkalmazas& program);

// Every message of the game window.
long WindowProcedure(Alkalmazas& program, const platform::Message& message);

// One paint: the title pass or the play pass, into the off-screen frame, then
// to the window what changed since the last paint (the whole frame when the
// window holds nothing of it).
void kepkocka(Alkalmazas& program);
