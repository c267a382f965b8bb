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
