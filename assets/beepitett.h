#pragma once
#include "platform/files/builtin_files.h"

// The copies of the game's bitmaps and wave files (gfx/kepek.h and
// sound/hangok.h list them) built into the program: every one in assets/.
files::BuiltinFiles beepitettfajlok();

// The program's icon for its window: desktop/icons/mirvanto-64.bmp.
files::BuiltinFiles programikon();
