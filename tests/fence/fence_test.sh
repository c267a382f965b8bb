#!/bin/sh
# The fence check on a small tree of its own: every spelling of a platform
# library's include on the game side is named with its file and line, and a
# tree whose platform code alone includes them passes.
set -eu
# The words as this test expects them, whatever the locale that runs it.
export LC_ALL=C.UTF-8
unset LANGUAGE
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game" "$tree/gfx" "$tree/platform/sdl"
printf '#include <SDL.h>\n' > "$tree/platform/sdl/host.cpp"
printf '#include "game/loves.h"\n#include <vector>\n' > "$tree/game/ok.cpp"

if ! "$check" "$tree" > "$tree/out" 2>&1; then
    echo "a clean game side was refused:"; cat "$tree/out"; exit 1
fi

cat > "$tree/game/loves.cpp" <<'CPP'
#include "game/loves.h"
#include <SDL2/SDL.h>
  #  include "SDL_ttf.h"
#include <fontconfig/fontconfig.h>
#include FT_FREETYPE_H
CPP
printf '#include <ft2build.h>\n#include <libpng16/png.h>\n#include <PNG.H>\n#include <X11/Xlib.h>\n#include <wayland-client.h>\n' > "$tree/gfx/kep.h"
if "$check" "$tree" > "$tree/out" 2>&1; then
    echo "platform includes on the game side were let through"; exit 1
fi
for expected in 'game/loves.cpp:2:' 'game/loves.cpp:3:' 'game/loves.cpp:4:' 'game/loves.cpp:5:' \
    'gfx/kep.h:1:' 'gfx/kep.h:2:' 'gfx/kep.h:3:' 'gfx/kep.h:4:' 'gfx/kep.h:5:'; do
    grep -q "^$expected" "$tree/out" || { echo "not named: $expected"; cat "$tree/out"; exit 1; }
done
if grep -q '^game/loves.cpp:1:\|^platform/' "$tree/out"; then
    echo "a line that is allowed was named:"; cat "$tree/out"; exit 1
fi

# The game itself includes of the project's other files only what the seam
# offers; the scripted runner and the main functions reach further, but
# never into tools/ or tests/. A docs/architecture.md names each such file.
rm -rf "$tree"/*
mkdir -p "$tree/game" "$tree/gfx" "$tree/app/sim" "$tree/app/web" "$tree/docs"
cat > "$tree/game/ok.cpp" <<'CPP'
#include "game/jatek.h"
#include "platform/host/host.h"
#include "platform/base/vk.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/image.h"
#include "platform/gdi/kept_frame.h"
#include "assets/beepitett.h"
CPP
printf '#include "platform/sim/sim_host.h"\n#include "platform/loop/recorder.h"\n' > "$tree/app/sim/run.cpp"
printf '#include "platform/web/web_host.h"\n' > "$tree/app/web/main.cpp"
printf '#include "platform/sdl/sdl.h"\n' > "$tree/app/main.cpp"
echo 'The game includes `platform/host/`, `platform/base/`, `platform/gdi/gdi.h`,
`platform/gdi/image.h`, `platform/gdi/kept_frame.h` and `assets/beepitett.h`.' \
    > "$tree/docs/architecture.md"
if ! "$check" "$tree" > "$tree/out" 2>&1; then
    echo "what the game may include was refused:"; cat "$tree/out"; exit 1
fi
cat > "$tree/gfx/bad.cpp" <<'CPP'
#include "gfx/kepek.h"
#include "platform/loop/message_loop.h"
#include "platform/gdi/kept_frame_cache.h"
#include "platform/host/sub/host.h"
#include "platform/files/file_stream.h"
CPP
printf '#include "tools/assets/icon.h"\n#include "tests/support/lines.h"\n' > "$tree/app/sim/tool.cpp"
sed -i 's/`platform\/gdi\/image.h`, //' "$tree/docs/architecture.md"
if "$check" "$tree" > "$tree/out" 2>&1; then
    echo "includes past the seam were let through"; exit 1
fi
for expected in 'gfx/bad.cpp:2:' 'gfx/bad.cpp:3:' 'gfx/bad.cpp:4:' 'gfx/bad.cpp:5:' \
    'app/sim/tool.cpp:1:' 'app/sim/tool.cpp:2:' 'docs/architecture.md: does not name `platform/gdi/image.h`'; do
    grep -qF "$expected" "$tree/out" || { echo "not named: $expected"; cat "$tree/out"; exit 1; }
done
if grep -q '^gfx/bad.cpp:1:\|^game/ok.cpp\|^app/sim/run.cpp\|^app/web/\|^app/main.cpp' "$tree/out"; then
    echo "a line that is allowed was named:"; cat "$tree/out"; exit 1
fi
