#!/bin/sh
# The game side (app, game, gfx, sound, model) reaches the operating system
# only through the platform's seam. Two rules, as docs/architecture.md
# states them:
#
# - No file of it includes the headers of SDL, SDL_ttf, fontconfig, FreeType,
#   libpng, Xlib or Wayland, in any spelling: they sit on the system's
#   include path, so the build alone would not stop them; nor anything of
#   tools/ or tests/.
# - The game itself (all of it but the main functions, app/main.cpp and
#   app/web/, and the scripted runner, app/sim/) includes of the project's
#   other files only those of `allowed` below; docs/architecture.md, where
#   the tree has it, names each of them.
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

# A folder's headers ("platform/host/") or one header.
allowed='platform/host/ platform/base/ platform/gdi/gdi.h platform/gdi/image.h platform/gdi/kept_frame.h assets/beepitett.h'
own='(app|game|gfx|sound|model)/'

found=0
# report FILE:LINE:TEXT WHAT
report() {
    place=${1%%:*}
    rest=${1#*:}
    line=${rest%%:*}
    text=$(echo "${rest#*:}" | sed 's/^[[:space:]]*//')
    echo "$place:$line: $2: $text"
    found=1
}

# report_each HITS WHAT: each line of HITS, in this shell, so that it counts.
report_each() {
    while IFS= read -r hit; do
        if [ -n "$hit" ]; then report "$hit" "$2"; fi
    done <<EOF_HITS
$1
EOF_HITS
}

sources() {
    find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \
        -o -name '*.inc' \) | sort
}

for folder in app game gfx sound model; do
    [ -d "$folder" ] || continue
    hits=$(sources "$folder" | xargs -r grep -nEiH -e "$directive$headers" -e "$directive$macro" \
        -e "$directive\"(tools|tests)/" || true)
    report_each "$hits" "the game side includes a platform library's or a tool's header"
done

allowed_pattern=$(for entry in $allowed; do
    case "$entry" in
    */) printf '%s[^/"]*|' "$entry" ;;
    *) printf '%s|' "$entry" ;;
    esac
done | sed 's/|$//; s/\./\\./g')
for folder in app game gfx sound model; do
    [ -d "$folder" ] || continue
    hits=$(sources "$folder" | grep -v '^app/main\.cpp$\|^app/sim/\|^app/web/' |
        xargs -r grep -nEH "$directive\"" |
        grep -vE "^[^:]*:[0-9]+:${directive#^}\"($own|($allowed_pattern)\")" || true)
    report_each "$hits" "the game itself includes what the seam does not offer"
done

if [ -f docs/architecture.md ]; then
    for entry in $allowed; do
        grep -qF "\`$entry" docs/architecture.md ||
            { echo "docs/architecture.md: does not name \`$entry\`, which the game may include"; found=1; }
    done
fi

if [ "$found" -ne 0 ]; then
    echo "check-fence: the game reaches the platform only through what docs/architecture.md" \
        "names (Layers): the seam (platform/host/), the drawing layer (platform/gdi/gdi.h)," \
        "platform/base/" >&2
    exit 1
fi
