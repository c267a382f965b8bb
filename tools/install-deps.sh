#!/bin/sh
# Installs the Debian packages that a profile needs, and only those that are
# missing. Runs apt-get as root, or through sudo.
#
#   tools/install-deps.sh [run|package|test|web|chroot]
#
# run: building and playing the game (`make run`); package: the Debian
# packages with their tests (`make deb`); test, the default: everything that
# `make test` builds, runs and checks, the page included; web: the page and
# its browser test (`make web`, `make test-web`): emscripten, the tools that
# unpack Debian's source packages, chromium, brotli, gzip and fonttools, and
# node with npm unless they are on PATH.
set -eu

# appstream: gettext reads the metainfo's texts by its rules (metainfo.its).
run="build-essential cmake pkg-config gettext appstream libsdl2-dev libsdl2-ttf-dev
libfontconfig-dev libpng-dev libx11-dev libwayland-dev fonts-dejavu-core fontconfig"
package="$run debhelper dpkg-dev lintian xz-utils libgtest-dev libgmock-dev libbenchmark-dev
nlohmann-json3-dev"
test="$package clang libclang-rt-14-dev clang-format xvfb xauth x11-utils xdotool
imagemagick desktop-file-utils appstream man-db groff-base dbus-x11 openbox tint2 xfwm4
xfce4-panel icewm fluxbox mutter weston xwayland libdecor-0-plugin-1-cairo bindfs e2fsprogs
util-linux g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu qemu-user"
# A German locale's source and the C library's German words, for the test
# that the system's words come whole (it makes the locale itself).
test="$test locales libc-l10n"

# The package built in a fresh chroot (make test-chroot): uidmap for a user
# other than root.
chroot="dpkg-dev xz-utils mmdebstrap autopkgtest uidmap"

web="$run emscripten dpkg-dev chromium brotli gzip fonttools"
# A node installed some other way serves as well as Debian's.
command -v node >/dev/null 2>&1 || web="$web nodejs"
command -v npm >/dev/null 2>&1 || web="$web npm"
# `make test` builds and tests the page too.
test="$test $web"

case ${1:-test} in
    run) packages=$run ;;
    package) packages=$package ;;
    test) packages=$test ;;
    web) packages=$web ;;
    chroot) packages=$chroot ;;
    *)
        echo "install-deps: unknown profile '$1'; the profiles are run, package, test, web and chroot" >&2
        exit 2
        ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=""
elif command -v sudo >/dev/null 2>&1; then
    sudo="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is at hand:$missing" >&2
    exit 1
fi
echo "install-deps: installing:$missing"
echo "install-deps: running: $sudo apt-get update && $sudo apt-get install -y --no-install-recommends$missing"
# Another install may hold dpkg's lock (an unattended upgrade, a second
# checkout's make): wait for it rather than fail.
lock="-o DPkg::Lock::Timeout=600"
# shellcheck disable=SC2086
$sudo apt-get $lock update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get $lock install -y --no-install-recommends $missing
