#pragma once
// The real platform: a window on the desktop, its keyboard and mouse, the
// Yes/No dialog, and the sound device.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/files/builtin_files.h"
#include "platform/host/host.h"
#include "platform/intl/catalogue.h"

namespace loop {
class Recorder;
class Watcher;
}  // namespace loop

namespace sdl {

// What a replay's window is given besides the built-in sounds.
struct ReplaySetup {
    std::string_view title;  // what its title begins with
    std::uint64_t length_ms = 0;
    std::span<const unsigned char> icon;  // the program's, as the game's window has it
    intl::Catalogue words;                // the player's
    bool exit_at_end = false;             // close at once at the end, for scripts
};

// `builtin` holds the copies of the wave files that play when the working
// directory has none, or only an unusable one. `icon` is the program's icon
// for a window class that asks for it: a bitmap file with an alpha channel.
// With a recorder, the session is written down as it goes. `words` are the
// player's for the program's texts: the window's title, the questions.
// `title_shown` says whether the program shows its title screen, where a
// gamepad's Start begins (as RETURN) instead of asking to leave (as ESC).
std::unique_ptr<platform::Host> create_host(files::BuiltinFiles builtin,
                                            std::span<const unsigned char> icon = {},
                                            loop::Recorder* recorder = nullptr,
                                            intl::Catalogue words = {},
                                            std::function<bool()> title_shown = {});

// A window to watch a recorded session in, the game's own (replay_window.h):
// it shows the replay's frames with the questions open over them and plays
// its sounds, while the replay's time passes in real time at the speed the
// player steers it to; ESC and the close box stop it. Null, said on
// standard error, when no window can be opened.
std::unique_ptr<loop::Watcher> open_replay_window(files::BuiltinFiles builtin, ReplaySetup setup);

}  // namespace sdl
