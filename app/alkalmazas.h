#pragma once
// The program: everything it keeps for its run, and its two entry points.
#include <memory>

#include "gfx/kepek.h"
#include "model/allapot.h"
#include "platform/gdi/gdi.h"
#include "platform/host/host.h"

struct Alkalmazas {
    explicit Alkalmazas(platform::WindowRequests& h) : host(h) {}

    platform::WindowRequests& host;
    Allapot allapot;
    Kepek kepek;
    gdi::FontHandle betuk;  // the title font, made by the first title pass

    // The off-screen frame and the sprite context are made once and reused,
    // so that a paint allocates nothing. The frame notes what each pass
    // draws, so that the next one blackens and copies only that.
    gdi::Bitmap Membitmap;
    gdi::Damage elozorajz;  // what the previous pass drew into it
    gdi::Context Memhdc;
    gdi::Context kepkezelo;

    // For tests only, to hold the pass above to the picture it must give:
    // every paint clears the whole frame and copies it whole.
    bool teljeskepkocka = false;
};

// Start-up, the window and the message loop; returns the program's exit code.
int WinMain(platform::Startup& host, Alkalmazas& program);

// Every message of the game window.
long WindowProcedure(Alkalmazas& program, const platform::Message& message);

// One paint: the title pass or the play pass, into the off-screen frame, then
// to the window what changed since the last paint (the whole frame when the
// window holds nothing of it).
void kepkocka(Alkalmazas& program);
