#!/bin/sh
# make test-cross: the Debian package cross-built for ARCH (arm64 unless
# given) as a porter builds it, `dpkg-buildpackage -a ARCH` with Debian's
# cross toolchain, in a throwaway bookworm chroot that mmdebstrap makes from
# the machine's own apt sources: ARCH is added to the chroot's dpkg, and
# `apt-get build-dep -a ARCH` installs the cross Build-Depends there, so the
# machine's own dpkg architectures and packages stay as they are. The tests
# cannot run on the build machine, so the build has the nocheck profile, as
# cross builds do.
#
#   tools/cross-deb.sh FOLDER [ARCH]
#
# The binary packages and the build's log land in FOLDER. The packages
# apt fetches are kept in $XDG_CACHE_HOME/mirvanto/cross-deb and offered to
# the next chroot, whose apt checks them before use.
set -eu

if ! command -v mmdebstrap >/dev/null; then
    echo "cross-deb: mmdebstrap is missing (apt-get install mmdebstrap)" >&2
    exit 1
fi
out=${1:?usage: tools/cross-deb.sh FOLDER [ARCH]}
arch=${2:-arm64}
tree=$(cd "$(dirname "$0")/.." && pwd)
native=$(dpkg --print-architecture)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirvanto/cross-deb
mkdir -p "$out" "$cache"
out=$(cd "$out" && pwd)
rm -f "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes "$out/build.log"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree as the checkout has it, its changes included, without what
# builds leave in it.
(cd "$tree" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf "$work/tree.tar" 2>/dev/null)
sources=
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ]; then
        sources="$sources $f"
    fi
done

# In the chroot: the cross Build-Depends, then the build.
cat >"$work/deps" <<DEPS
#!/bin/sh
set -eu
mkdir -p /build/mirvanto
tar -xf /build/tree.tar -C /build/mirvanto
cd /build/mirvanto
apt-get -q update
apt-get -q -y build-dep -a $arch -Pnocheck .
DEPS
cat >"$work/build" <<BUILD
#!/bin/sh
set -eu
cd /build/mirvanto
DEB_BUILD_OPTIONS=nocheck dpkg-buildpackage -a $arch -Pnocheck -b -us -uc
BUILD
chmod +x "$work/deps" "$work/build"

echo "cross-deb: the package for $arch, in a bookworm chroot of its own (its log: $out/build.log)"
# shellcheck disable=SC2086
if ! mmdebstrap --variant=buildd --architectures="$native,$arch" \
    --include="crossbuild-essential-$arch" \
    --skip=download/empty --skip=essential/unlink --skip=cleanup/apt/cache \
    --setup-hook="mkdir -p \"\$1/var/cache/apt/archives\"" \
    --setup-hook="sync-in $cache /var/cache/apt/archives" \
    --customize-hook="mkdir -p \"\$1/build\"" \
    --customize-hook="copy-in $work/tree.tar $work/deps $work/build /build" \
    --customize-hook='chroot "$1" /build/deps' \
    --customize-hook="sync-out /var/cache/apt/archives $cache" \
    --customize-hook='chroot "$1" /build/build' \
    --customize-hook="sh -c 'cp \"\$1\"/build/*.deb \"\$1\"/build/*.buildinfo \"\$1\"/build/*.changes $out/' -- \"\$1\"" \
    bookworm /dev/null $sources >"$out/build.log" 2>&1; then
    tail -n 30 "$out/build.log"
    echo "cross-deb: the cross build for $arch failed; its log: $out/build.log" >&2
    exit 1
fi
# The package is for ARCH, and so are the programs in it.
deb=$(ls "$out"/mirvanto_*_"$arch".deb)
programs=$work/programs
dpkg-deb -x "$deb" "$programs"
for program in mirvanto mirvanto-sim; do
    machine=$(readelf -h "$programs/usr/games/$program" | sed -n 's/^ *Machine: *//p')
    echo "cross-deb: $(basename "$deb"): usr/games/$program for $machine"
done
