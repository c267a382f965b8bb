#!/bin/sh
# Builds the Debian source and binary packages with Debian's own tools, from
# a copy of the tree in a temporary folder, so that nothing is written
# beside the repository.
#
#   tools/build-deb.sh [--nocheck | --source] OUTDIR
#
# leaves in OUTDIR the upstream tarball (the tree without debian/), the
# .dsc and .debian.tar.xz, mirvanto_VERSION_ARCH.deb, the .changes and
# .buildinfo, and the build's log, whose path it prints last. The caller's
# DEB_BUILD_OPTIONS and DEB_BUILD_PROFILES pass through; the package's tests
# run unless they hold nocheck, which --nocheck adds. JOBS (nproc unless
# given) is the build's parallel= unless DEB_BUILD_OPTIONS names one.
# --source makes the source package alone (the tarballs and the .dsc), as
# dpkg-source makes it, with nothing built: no build dependency is needed.
# The source package is the same bytes for the same tree, whatever the
# caller's umask.
set -eu
nocheck=""
only_source=""
case ${1:-} in
    --nocheck) nocheck=nocheck && shift ;;
    --source) only_source=yes && shift ;;
esac
[ $# -eq 1 ] || {
    echo "usage: tools/build-deb.sh [--nocheck | --source] OUTDIR" >&2
    exit 2
}
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

name=$(cd "$root" && dpkg-parsechangelog -S Source)
version=$(cd "$root" && dpkg-parsechangelog -S Version)
upstream=${version%-*}
src=$work/$name-$upstream
mkdir "$src"
if [ -e "$root/.git" ]; then
    # What git knows of, and new files it does not ignore: no build folders.
    git -C "$root" ls-files -z --cached --others --exclude-standard |
        (cd "$root" && tar --null -T - --ignore-failed-read -cf -) | tar -xf - -C "$src"
else
    (cd "$root" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$src"
fi
# The modes git keeps, whatever umask the checkout or this copy was made
# under: dpkg-source packs debian/ with its files' modes.
chmod -R u=rwX,go=rX "$src"

# The upstream tarball is the tree without debian/, the same bytes for the
# same tree: sorted, owned by root, modes without the umask's say, dated by
# the changelog's last entry.
SOURCE_DATE_EPOCH=$(cd "$root" && dpkg-parsechangelog -S Timestamp)
export SOURCE_DATE_EPOCH
(cd "$work" && tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
    --numeric-owner --mode=u+rw,go=rX,a-s --exclude="$name-$upstream/debian" \
    -cf - "$name-$upstream") |
    xz -9 -T1 >"$work/${name}_$upstream.orig.tar.xz"

if [ -n "$only_source" ]; then
    log=$out/${name}_${version}_source.build
    (cd "$work" && dpkg-source -b "$name-$upstream") >"$log" 2>&1 || {
        cat "$log" >&2
        echo "build-deb: the source package failed; its log: $log" >&2
        exit 1
    }
    for old in "$out/$name"_*; do
        [ "$old" = "$log" ] || rm -f "$old"
    done
    find "$work" -maxdepth 1 -type f -exec cp {} "$out"/ \;
    echo "build-deb: $out/${name}_$version.dsc"
    exit 0
fi

options=${DEB_BUILD_OPTIONS:-}
case " $options " in
    *" parallel="*) ;;
    *) options="$options parallel=${JOBS:-$(nproc 2>/dev/null || echo 2)}" ;;
esac
options=$(echo "$options $nocheck" | xargs)

arch=$(dpkg --print-architecture)
log=$out/${name}_${version}_$arch.build
status=0
(cd "$src" && DEB_BUILD_OPTIONS=$options dpkg-buildpackage -us -uc) >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "build-deb: the package build failed; its log: $log" >&2
    exit 1
fi
for old in "$out/$name"_* "$out/$name"-dbgsym_*; do
    [ "$old" = "$log" ] || rm -f "$old"
done
find "$work" -maxdepth 1 -type f -exec cp {} "$out"/ \;
for file in "$out/$name"_*.deb "$out/$name"_*.dsc; do
    echo "build-deb: $file"
done
echo "build-deb: the build's log: $log"
