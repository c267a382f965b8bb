#!/bin/sh
# The game as a player's system sees it: the desktop entry and the
# metainfo (as built, their translations merged in) and the manual pages
# validate; the tree configures on a machine without dpkg; an install into a
# temporary DESTDIR holds exactly the expected files and runs from another
# directory.
#
#   tests/package/check-install.sh BUILD
#
# BUILD is a configured and built build folder with its tests (make test's).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
build=$(cd "$1" && pwd)
. "$here/common.sh"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# --- The data files ---------------------------------------------------------
step "desktop-file-validate" desktop-file-validate "$build"/desktop/*.desktop
step "appstreamcli validate" appstreamcli validate --no-net --no-color "$build"/desktop/*.metainfo.xml
for page in "$build"/man/*.6; do
    # Lintian's own rendering: any warning from groff or man is a fault.
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
        man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>"$work/man.log" >/dev/null || true
    if [ -s "$work/man.log" ]; then
        fail "$(basename "$page") renders with warnings"
        sed 's/^/  /' "$work/man.log"
    fi
done
metainfo_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/desktop/*.metainfo.xml |
    head -n 1)
[ "$metainfo_version" = "$version" ] ||
    fail "the metainfo's newest release is $metainfo_version, the project's $version"
debian_version=$(cd "$root" && dpkg-parsechangelog -S Version)
[ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog is at $debian_version, the project at $version"

# --- Configuring elsewhere ----------------------------------------------------
# Another distribution has no dpkg: the faces come through fontconfig, or
# from the folder MIRVANTO_FONT_DIR names; where neither has them, the
# configure stops naming both ways.
mkdir "$work/bin" "$work/fonts" "$work/no-fonts"
printf '#!/bin/sh\necho "dpkg: not on this system" >&2\nexit 127\n' >"$work/bin/dpkg"
chmod +x "$work/bin/dpkg"
regular=$(fc-match -f '%{file}' 'DejaVu Sans:style=Book')
cp "$regular" "$(dirname "$regular")/DejaVuSans-Bold.ttf" "$work/fonts/"
configure() {
    rm -rf "$work/configured"
    PATH=$work/bin:$PATH cmake -S "$root" -B "$work/configured" -DBUILD_TESTING=OFF "$@" \
        >"$work/configure.log" 2>&1
}
configure || fail "configuring without dpkg: $(cat "$work/configure.log")"
configure -DMIRVANTO_FONT_DIR="$work/fonts" &&
    grep -qF "Built-in faces: $work/fonts/DejaVuSans.ttf, $work/fonts/DejaVuSans-Bold.ttf" \
        "$work/configure.log" ||
    fail "configuring with MIRVANTO_FONT_DIR: $(cat "$work/configure.log")"
if configure -DMIRVANTO_FONT_DIR="$work/no-fonts"; then
    fail "configuring with MIRVANTO_FONT_DIR naming a folder without the faces succeeded"
elif ! tr '\n' ' ' <"$work/configure.log" | tr -s ' ' |
    grep -q "fontconfig finds them.*-DMIRVANTO_FONT_DIR=FOLDER"; then
    fail "a configure without the faces does not name both ways: $(cat "$work/configure.log")"
fi

# --- An install, as a player's system gets it ----------------------------
dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
(cd "$dest" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
same_list "the install" "$here/installed-files.txt" "$work/installed.txt"
# A player's README: nothing that needs the source tree.
if grep -n '`make \|^    make \|build/\|docs/\|tools/' "$dest/usr/share/doc/mirvanto/README.md" \
    >"$work/readme.log"; then
    fail "the installed README speaks of the source tree"
    sed 's/^/  /' "$work/readme.log"
fi

mkdir "$work/elsewhere"
sim_version=$(cd "$work/elsewhere" && "$dest/usr/bin/mirvanto-sim" --version | head -n 1)
[ "$sim_version" = "mirvanto-sim $version" ] ||
    fail "the installed mirvanto-sim --version says '$sim_version'"
# The installed game, started from a directory of its own under Xvfb: its
# title screen and its icon, and in English, from the catalogue installed
# with it, through the real-window test, which must run (it skips where
# Xvfb, xdotool or ImageMagick is missing).
MIRVANTO_GAME=$dest/usr/bin/mirvanto "$build/tests/sdl/window_tests" \
    --gtest_filter=RealWindow.ShowsTheProgramsIcon:EnglishWindow.* >"$work/window.log" 2>&1 ||
    true
if ! grep -q '^\[  PASSED  \] 2 tests\.$' "$work/window.log"; then
    fail "the installed game in a window"
    sed 's/^/  /' "$work/window.log"
fi

finish "install check"
