#!/bin/sh
# The game as a player's system and Debian's tools see it: the desktop entry
# and the metainfo (as built, their translations merged in) and the manual
# pages validate; an install into a temporary
# DESTDIR holds exactly the expected files and runs from another directory;
# the Debian package builds, holds what it should and is lintian-clean.
#
#   tests/package/check.sh BUILD
#
# BUILD is a configured and built build folder with its tests (make test's).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# step WHAT COMMAND...: runs it, its output shown only when it fails or
# says anything.
step() {
    what=$1
    shift
    if "$@" >"$work/step.log" 2>&1; then
        if [ -s "$work/step.log" ]; then
            echo "$what:"
            sed 's/^/  /' "$work/step.log"
        fi
    else
        fail "$what"
        sed 's/^/  /' "$work/step.log"
    fi
}

# same_list WHAT EXPECTED ACTUAL: two sorted file lists agree.
same_list() {
    if ! diff -u "$2" "$3" >"$work/diff.log"; then
        fail "$1 differs from $(basename "$2") (- expected, + found)"
        sed 's/^/  /' "$work/diff.log"
    fi
}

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

# --- An install, as a player's system gets it ----------------------------
dest=$work/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.log")"
(cd "$dest" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.txt"
same_list "the install" "$here/installed-files.txt" "$work/installed.txt"

mkdir "$work/elsewhere"
sim_version=$(cd "$work/elsewhere" && "$dest/usr/bin/mirvanto-sim" --version | head -n 1)
[ "$sim_version" = "mirvanto-sim $version" ] ||
    fail "the installed mirvanto-sim --version says '$sim_version'"
# The installed game, started from a directory of its own under Xvfb: its
# title screen and its icon, and in English, from the catalogue installed
# with it, through the real-window test, which must run (it skips where
# Xvfb, xdotool or ImageMagick is missing).
MIRVANTO_GAME=$dest/usr/bin/mirvanto "$build/tests/sdl/sdl_tests" \
    --gtest_filter=RealWindow.ShowsTheProgramsIcon:EnglishWindow.* >"$work/window.log" 2>&1 ||
    true
if ! grep -q '^\[  PASSED  \] 2 tests\.$' "$work/window.log"; then
    fail "the installed game in a window"
    sed 's/^/  /' "$work/window.log"
fi

# --- The Debian package -----------------------------------------------------
if "$root/tools/build-deb.sh" "$work/deb" >"$work/deb.log" 2>&1; then
    deb=$(ls "$work"/deb/mirvanto_*.deb)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort \
        >"$work/packaged.txt"
    same_list "the package" "$here/package-files.txt" "$work/packaged.txt"
    case $(dpkg-deb -f "$deb" Depends) in
        *libsdl2-2.0-0*) ;;
        *) fail "the package's dependencies miss SDL: $(dpkg-deb -f "$deb" Depends)" ;;
    esac
    # Errors and warnings fail; the rest is shown.
    step "lintian" lintian --fail-on error,warning --display-info --pedantic \
        "$work"/deb/mirvanto_*.changes
else
    fail "the package build"
    sed 's/^/  /' "$work/deb.log"
fi

if [ "$failures" -ne 0 ]; then
    echo "package check: $failures failed"
    exit 1
fi
echo "package check: all passed"
