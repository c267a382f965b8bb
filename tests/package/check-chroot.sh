#!/bin/sh
# The package as a Debian builder makes it: the source package built in a
# fresh Debian 12 (bookworm) chroot that holds the build-essential set and
# nothing more than what `apt-get build-dep` installs for it, by a user
# other than root, its tests run there as in any package build; then its
# autopkgtests, by autopkgtest, in another fresh chroot of the essential
# packages, apt and autopkgtest. mmdebstrap makes both from the Debian
# mirror that the machine's own apt sources name, in namespaces of their own
# and temporary folders that go once it is done: nothing is installed on
# the machine and nothing of it changes.
#
#   tests/package/check-chroot.sh OUTDIR
#
# leaves in OUTDIR the source package (source/), what the build made with
# its log (binary/), and autopkgtest's results (autopkgtest/). Needs
# mmdebstrap and autopkgtest (tools/install-deps.sh chroot), root or a user
# with subordinate ids, and the mirror. JOBS (nproc unless given) is the
# build's parallel=.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
mkdir -p "$1"
out=$(cd "$1" && pwd)
. "$here/common.sh"
suite=bookworm
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$(date +%s)

# The machine's own Debian mirror (the archive and its security updates),
# read from apt's view of its sources, whatever form they are written in.
mirror() {
    apt-get indextargets --format '$(LABEL) $(REPO_URI)' 'Created-By: Packages' |
        awk -v label="$1" '$1 == label { print $2; exit }'
}
archive=$(mirror Debian)
security=$(mirror Debian-Security)
if [ -z "$archive" ]; then
    fail "the machine's apt sources name no Debian archive (apt-get update first?)"
    finish "chroot check"
fi
{
    echo "deb $archive $suite main"
    echo "deb $archive $suite-updates main"
    [ -z "$security" ] || echo "deb $security $suite-security main"
} >"$work/sources.list"
# The machine's proxy, if apt has one, is the chroots' too.
: >"$work/apt.conf"
for scheme in http https; do
    proxy=""
    eval "$(apt-config shell proxy "Acquire::$scheme::Proxy")"
    [ -z "$proxy" ] || echo "Acquire::$scheme::Proxy \"$proxy\";" >>"$work/apt.conf"
done

# in_chroot WHAT LOG OPTIONS...: a fresh chroot made and thrown away, its
# hooks doing the work; a failure to make it ends the check.
in_chroot() {
    what=$1 log=$2
    shift 2
    mmdebstrap --mode=unshare --aptopt="$work/apt.conf" "$@" "$suite" /dev/null \
        "$work/sources.list" >"$log" 2>&1 && return
    fail "$what"
    tail -n 40 "$log" | sed 's/^/  /'
    finish "chroot check"
}

rm -rf "$out/source" "$out/binary" "$out/autopkgtest"
if ! "$root/tools/build-deb.sh" --source "$out/source" >"$work/source.log" 2>&1; then
    fail "the source package"
    sed 's/^/  /' "$work/source.log"
    finish "chroot check"
fi
dsc=$(basename "$out"/source/*.dsc)
source_files=$(echo "$out/source/$dsc" "$out"/source/*.tar.xz)
echo "chroot: the source package $dsc; the mirror $archive"

# The build, by the user builder: its status and log come out whether it
# passes or not.
build="cd /build && dpkg-source -x $dsc src && cd src &&
    env -i PATH=/usr/bin:/bin HOME=/build LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS=parallel=$jobs \
    dpkg-buildpackage -us -uc -b"
mkdir -p "$out/binary"
in_chroot "the build chroot" "$work/build-chroot.log" --variant=buildd \
    --customize-hook='echo "builder:x:1000:1000::/build:/bin/sh" >>"$1/etc/passwd"' \
    --customize-hook='echo "builder:x:1000:" >>"$1/etc/group"' \
    --customize-hook='mkdir "$1/build"' \
    --customize-hook="copy-in $source_files /build" \
    --customize-hook="chroot \"\$1\" apt-get build-dep -y --no-install-recommends /build/$dsc" \
    --customize-hook='chown -R 1000:1000 "$1/build" && mkdir "$1/build/result"' \
    --customize-hook="chroot \"\$1\" runuser -u builder -- sh -c '$build' \
        >\"\$1/build/result/build.log\" 2>&1; echo \$? >\"\$1/build/result/status\"" \
    --customize-hook='for f in "$1"/build/*.deb "$1"/build/*.buildinfo "$1"/build/*.changes; do
        [ ! -e "$f" ] || cp "$f" "$1/build/result/"; done' \
    --customize-hook="sync-out /build/result $out/binary"
echo "chroot: the build took $(($(date +%s) - start)) s from the start"
if [ "$(cat "$out/binary/status")" != 0 ]; then
    fail "the package build in the chroot; its log: $out/binary/build.log"
    tail -n 60 "$out/binary/build.log" | sed 's/^/  /'
    finish "chroot check"
fi
deb=$(echo "$out"/binary/mirvanto_*.deb)
echo "chroot: built $(basename "$deb"); $(grep -h '^[0-9]*% tests passed' "$out/binary/build.log")"

# The autopkgtests, by autopkgtest itself, in another fresh chroot: the
# essential packages, apt and autopkgtest, which installs each test's
# dependencies and the package there and runs the test on that system (its
# null server: the chroot is the testbed, thrown away afterwards).
tests="autopkgtest --output-dir /srv/test/out /srv/test/$(basename "$deb") /srv/test/$dsc -- null"
mkdir -p "$out/autopkgtest"
in_chroot "the autopkgtest chroot" "$work/test-chroot.log" --variant=apt --include=autopkgtest \
    --customize-hook='mkdir "$1/srv/test"' \
    --customize-hook="copy-in $deb $source_files /srv/test" \
    --customize-hook="chroot \"\$1\" $tests >\"\$1/srv/test/autopkgtest.log\" 2>&1;
        echo \$? >\"\$1/srv/test/status\"" \
    --customize-hook='mkdir -p "$1/srv/test/out" &&
        mv "$1/srv/test/status" "$1/srv/test/autopkgtest.log" "$1/srv/test/out/"' \
    --customize-hook="sync-out /srv/test/out $out/autopkgtest"
status=$(cat "$out/autopkgtest/status")
if [ "$status" = 0 ]; then
    sed 's/^/  autopkgtest /' "$out/autopkgtest/summary"
else
    fail "autopkgtest (exit status $status); its log: $out/autopkgtest/autopkgtest.log"
    tail -n 60 "$out/autopkgtest/autopkgtest.log" | sed 's/^/  /'
fi
echo "chroot: done in $(($(date +%s) - start)) s"
finish "chroot check"
