#!/bin/sh
# The Debian packages as Debian's tools see them: the source and binary
# packages build (the package's own tests included), the source package is
# the same under any umask, the binary holds what it should, lintian finds
# no error or warning in either, and the package's autopkgtests pass on the
# installed files.
#
#   tests/package/check-deb.sh OUTDIR
#
# OUTDIR keeps the packages and the build's log for a look afterwards.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tests/package
mkdir -p "$1"
out=$(cd "$1" && pwd)
. "$here/common.sh"

if ! "$root/tools/build-deb.sh" "$out" >"$work/deb.log" 2>&1; then
    fail "the package build"
    sed 's/^/  /' "$work/deb.log"
    finish "package check"
fi
grep '^build-deb: ' "$work/deb.log"
deb=$(ls "$out"/mirvanto_*.deb)

# The source package alone, made under the narrowest umask, is the same
# bytes as the one the whole build made.
if (umask 077 && "$root/tools/build-deb.sh" --source "$work/umask077") >"$work/source.log" 2>&1; then
    for part in dsc debian.tar.xz orig.tar.xz; do
        cmp -s "$out"/mirvanto_*."$part" "$work"/umask077/mirvanto_*."$part" ||
            fail "the source package's .$part differs when made under umask 077"
    done
else
    fail "the source package under umask 077"
    sed 's/^/  /' "$work/source.log"
fi

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort \
    >"$work/packaged.txt"
same_list "the package" "$here/package-files.txt" "$work/packaged.txt"
case $(dpkg-deb -f "$deb" Depends) in
    *libsdl2-2.0-0*) ;;
    *) fail "the package's dependencies miss SDL: $(dpkg-deb -f "$deb" Depends)" ;;
esac
# Built-Using names source packages: the faces' binary package is
# fonts-dejavu-core, its source fonts-dejavu.
dejavu=$(dpkg-query -W -f='${source:Version}' fonts-dejavu-core)
[ "$(dpkg-deb -f "$deb" Built-Using)" = "fonts-dejavu (= $dejavu)" ] ||
    fail "the package's Built-Using is '$(dpkg-deb -f "$deb" Built-Using)'"
# The .changes names the source package and the binary ones: errors and
# warnings in any of them fail; the rest is shown.
step "lintian" lintian --fail-on error,warning --display-info --pedantic "$out"/mirvanto_*.changes

# The autopkgtests, as autopkgtest runs them, on the package's files
# unpacked rather than installed into the system: laid over /usr in a mount
# namespace of their own (the system's /usr stays as it was), so that the
# tests find the programs at their installed paths; in the source tree, each
# with a scratch folder of its own, failing on any word on standard error.
dpkg-deb -x "$deb" "$work/installed"
tests=$(sed -n 's/^Tests:[[:space:]]*//p' "$root/debian/tests/control")
[ -n "$tests" ] || fail "debian/tests/control names no test"
as_root=$([ "$(id -u)" -eq 0 ] || echo --map-root-user)
for test in $tests; do
    mkdir "$work/tmp-$test"
    # shellcheck disable=SC2086
    if (cd "$root" && AUTOPKGTEST_TMP=$work/tmp-$test unshare --mount $as_root sh -euc \
        'mount -t overlay overlay -o "lowerdir=$1/usr:/usr" /usr && exec "$2"' sh \
        "$work/installed" "debian/tests/$test") >"$work/test.out" 2>"$work/test.err" &&
        [ ! -s "$work/test.err" ]; then
        echo "autopkgtest $test: passed"
    else
        fail "autopkgtest $test"
        cat "$work/test.out" "$work/test.err" | sed 's/^/  /'
    fi
done

finish "package check"
