#pragma once
// The typefaces built into the program: DejaVuSans.ttf, DejaVuSans-Bold.ttf.
#include "platform/files/builtin_files.h"

namespace gdi {

files::BuiltinFiles builtin_faces();

}  // namespace gdi
