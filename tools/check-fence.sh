#!/bin/sh
# The game side (app, game, gfx, sound, model) reaches the operating system
# only through the platform's seam. Its files may not include the headers of
# SDL, SDL_ttf, fontconfig, FreeType, libpng, Xlib or Wayland, in any spelling: they sit on
# the system's include path, so the build alone would not stop them.
#
# Usage: tools/check-fence.sh [ROOT]   (ROOT: the source tree, default this one)
# Prints FILE:LINE: what it includes, for each such line; exit 1 if any.
set -eu
# Its patterns and its words as in the C locale, whatever the caller's.
export LC_ALL=C.UTF-8
unset LANGUAGE
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# An include directive, spaces allowed around '#', with <...> or "...", or
# one of FreeType's macro includes (#include FT_FREETYPE_H).
directive='^[[:space:]]*#[[:space:]]*include(_next)?[[:space:]]*'
headers='[<"][[:space:]]*(SDL2?/|SDL[_.A-Za-z0-9]*\.h|fontconfig/|ft2build\.h|freetype2?/|png\.h|pngconf\.h|libpng[0-9]*/|X11/|wayland-[a-z-]*\.h)'
macro='FT_[A-Z0-9_]*_H'

found=0
for folder in app game gfx sound model; do
    [ -d "$folder" ] || continue
    hits=$(grep -rnEi --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
        --include='*.inc' -e "$directive$headers" -e "$directive$macro" "$folder" || true)
    if [ -n "$hits" ]; then
        found=1
        echo "$hits" | while IFS= read -r hit; do
            place=${hit%%:*}
            rest=${hit#*:}
            line=${rest%%:*}
            text=$(echo "${rest#*:}" | sed 's/^[[:space:]]*//')
            echo "$place:$line: the game side includes a platform library's header: $text"
        done
    fi
done
if [ "$found" -ne 0 ]; then
    echo "check-fence: only platform/ may include these; the game asks the platform's seam" \
        "(platform/host/host.h) and the drawing layer (platform/gdi/gdi.h) instead" >&2
    exit 1
fi
