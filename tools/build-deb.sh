#!/bin/sh
# Builds the Debian package with Debian's own tools, from a copy of the tree
# in a temporary folder, so that nothing is written beside the repository.
#
#   tools/build-deb.sh OUTDIR
#
# leaves mirvanto_VERSION_ARCH.deb and the build's .changes and .buildinfo
# in OUTDIR. The package build runs none of the tests: `make test` does.
set -eu
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/src"
if [ -e "$root/.git" ]; then
    # What git knows of, and new files it does not ignore: no build folders.
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && tar --null -T - --ignore-failed-read -cf -) | tar -xf - -C "$work/src"
else
    (cd "$root" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$work/src"
fi

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
(cd "$work/src" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" dpkg-buildpackage -b -us -uc) \
    >"$work/build.log" 2>&1 || {
    tail -n 40 "$work/build.log" >&2
    echo "build-deb: the package build failed" >&2
    exit 1
}
rm -f "$out"/mirvanto*.deb "$out"/mirvanto*.changes "$out"/mirvanto*.buildinfo
cp "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
for deb in "$out"/mirvanto_*.deb; do
    echo "build-deb: $deb"
done
