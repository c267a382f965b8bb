#!/bin/sh
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Runs apt-get as root, or through sudo.
set -eu

packages="build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev fonts-dejavu-core
libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libx11-dev
xvfb xauth xdotool imagemagick"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1; then
    run="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is at hand:$missing" >&2
    exit 1
fi
echo "install-deps: installing:$missing"
echo "install-deps: running: $run apt-get update && $run apt-get install -y --no-install-recommends$missing"
$run apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $run apt-get install -y --no-install-recommends $missing
