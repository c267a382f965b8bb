#pragma once
#include "platform/files/builtin_files.h"

// The copies of the eight bitmaps and four wave files built into the program.
files::BuiltinFiles beepitettfajlok();

// The program's icon for its window: desktop/icons/mirvanto-64.bmp.
files::BuiltinFiles programikon();
