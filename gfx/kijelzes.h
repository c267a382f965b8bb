#pragma once
// The title screen's three lines and the play state's lives, score and fuel bar.
#include <memory>

#include "model/allapot.h"
#include "platform/gdi/gdi.h"

// Title pass, step 2. The title font is made on the first call and kept.
void cimszovegek(const Allapot& a, gdi::FontHandle& betuk, gdi::Context& Memhdc);

// Play pass, step 9, drawn with the frame context's defaults.
void kijelzofazis(const Allapot& a, gdi::Context& Memhdc);
