#pragma once
// The real platform: a window on the desktop, its keyboard and mouse, the
// Yes/No dialog, and the sound device.
#include <memory>
#include <span>

#include "platform/files/builtin_files.h"
#include "platform/host/host.h"

namespace sdl {

// `builtin` holds the copies of the wave files that play when the working
// directory has none, or only an unusable one. `icon` is the program's icon
// for a window class that asks for it: a bitmap file with an alpha channel.
std::unique_ptr<platform::Host> create_host(files::BuiltinFiles builtin,
                                            std::span<const unsigned char> icon = {});

}  // namespace sdl
