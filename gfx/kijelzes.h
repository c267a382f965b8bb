#pragma once
// The title screen's three lines and the play state's lives, score and fuel bar.
#include <memory>

#include "model/allapot.h"
#include "platform/gdi/gdi.h"
#include "platform/host/host.h"

// Both draw their texts in the player's words (`szotar`), each placed as
// the game always placed its own: a line centred on its own width, a label
// at its corner.

// Title pass, step 2. The title font is made on the first call and kept.
void cimszovegek(const Allapot& a, const platform::Translator& szotar, gdi::FontHandle& betuk,
                 gdi::Context& Memhdc);

// Play pass, step 9, drawn with the frame context's defaults.
void kijelzofazis(const Allapot& a, const platform::Translator& szotar, gdi::Context& Memhdc);
