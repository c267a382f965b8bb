#!/bin/sh
# Builds mirvanto-sim for other Debian architectures with Debian's cross
# compilers, against those architectures' own packages of the libraries it
# links (SDL2, SDL_ttf, libpng, and what they link in turn), at the versions
# the archive has for the native ones, unpacked into a folder of their own:
# the machine's dpkg architectures stay as they are.
#
#   tools/cross-sim.sh FOLDER NATIVE_BUILD ARCH...
#
# For each ARCH, FOLDER/ARCH/sysroot holds the packages unpacked and
# FOLDER/ARCH/build the build, whose mirvanto-sim runs under qemu-user with
# the command in FOLDER/ARCH/run (the catalogues are NATIVE_BUILD's). The
# packages are fetched once per set of versions, into
# $XDG_CACHE_HOME/mirvanto/sysroots/ARCH, and checked against the sums
# taken when apt fetched them before each use. Needs the cross compilers,
# qemu-user and the machine's apt sources (tools/install-deps.sh test).
set -eu

out=${1:?usage: tools/cross-sim.sh FOLDER NATIVE_BUILD ARCH...}
native=${2:?usage: tools/cross-sim.sh FOLDER NATIVE_BUILD ARCH...}
shift 2
mkdir -p "$out" "$native"
out=$(cd "$out" && pwd)
native=$(cd "$native" && pwd)
tree=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/mirvanto/sysroots
[ $# -gt 0 ] || {
    echo "usage: tools/cross-sim.sh FOLDER NATIVE_BUILD ARCH..." >&2
    exit 2
}
# Under make's job server the builds take their share of make's slots;
# alone, they share JOBS.
case "${MAKEFLAGS:-}" in
*jobserver*) jobs= ;;
*) jobs="-j $(((${JOBS:-4} + $# - 1) / $#))" ;;
esac

# What mirvanto-sim links, and the -dev packages of their headers; apt
# resolves what the libraries need to run.
libraries="libsdl2-2.0-0 libsdl2-ttf-2.0-0 libpng16-16 libstdc++6"
headers="libsdl2-dev libsdl2-ttf-dev libpng-dev zlib1g-dev"
# The versions that decide the frames: those the native build links.
native_versions() {
    for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libfreetype6 libharfbuzz0b libpng16-16 zlib1g; do
        printf '%s %s\n' "$p" "$(dpkg-query -W -f='${Version}' "$p")"
    done
}

# fetch ARCH DEBS: the packages into DEBS, through a temporary list of the
# machine's own apt sources for ARCH and a state of their own.
fetch() {
    arch=$1 debs=$2
    apt=$(mktemp -d)
    mkdir -p "$apt/parts" "$apt/lists/partial" "$debs/partial"
    : >"$apt/status"
    # The machine's own entries, for ARCH: deb822 files and one-line lists.
    for f in /etc/apt/sources.list.d/*.sources; do
        if [ -f "$f" ]; then
            sed -e '/^Architectures:/d' -e "s/^Types:.*$/&\nArchitectures: $arch/" "$f" \
                >"$apt/parts/$(basename "$f")"
        fi
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [ -f "$f" ]; then
            sed -n -e "s/^deb[[:space:]]\+\[\([^]]*\)\]/deb [\1 arch=$arch]/p" \
                -e "s/^deb[[:space:]]\+\([^[]\)/deb [arch=$arch] \1/p" "$f" \
                >"$apt/parts/$(basename "$f" .list).list"
        fi
    done
    opts="-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt/parts
 -o Dir::State::Lists=$apt/lists -o Dir::State::status=$apt/status
 -o Dir::Cache::archives=$debs -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
 -o APT::Architecture=$arch -o APT::Architectures::=$arch -o Debug::NoLocking=1
 -o APT::Sandbox::User=root"
    echo "cross-sim: fetching Debian's $arch packages of $libraries $headers"
    # shellcheck disable=SC2086
    apt-get $opts update >/dev/null
    # shellcheck disable=SC2086
    apt-get $opts install -y --download-only --no-install-recommends $libraries >/dev/null
    # shellcheck disable=SC2086
    (cd "$debs" && apt-get $opts download $headers >/dev/null)
    rm -rf "$apt" "$debs/partial" "$debs/lock"
}

# sysroot ARCH: FOLDER/ARCH/sysroot made from the cached packages, fetched
# first when the cache has none for these versions or they fail their sums.
sysroot() {
    arch=$1
    store=$cache/$arch
    want=$(native_versions)
    # One checkout at a time fetches into the cache; the others wait.
    mkdir -p "$cache"
    exec 9>"$cache/$arch.lock"
    flock 9
    if [ ! -f "$store/versions" ] || [ "$(cat "$store/versions")" != "$want" ] ||
        ! (cd "$store/debs" && sha256sum --quiet -c ../SHA256SUMS 2>/dev/null); then
        rm -rf "$store"
        mkdir -p "$store"
        fetch "$arch" "$store/debs"
        (cd "$store/debs" && sha256sum -- *.deb >../SHA256SUMS)
        printf '%s\n' "$want" >"$store/versions"
        # The archive may have moved on from what is installed here: say so,
        # should the frames part.
        printf '%s\n' "$want" | while read -r package version; do
            for deb in "$store/debs/${package}_"*.deb; do
                # shellcheck disable=SC2016
                got=$(dpkg-deb -W --showformat='${Version}' "$deb")
                if [ "$got" != "$version" ]; then
                    echo "cross-sim: $arch has $package $got, this machine $version"
                fi
            done
        done
    fi
    root=$out/$arch/sysroot
    if [ -f "$root/.debs" ] && cmp -s "$root/.debs" "$store/SHA256SUMS"; then
        return
    fi
    rm -rf "$root"
    mkdir -p "$root"
    for deb in "$store"/debs/*.deb; do
        dpkg-deb -x "$deb" "$root"
    done
    # A link that names a path of the target system names it in the sysroot.
    find "$root" -type l | while read -r link; do
        target=$(readlink "$link")
        case $target in
        /*) ln -sfn "$root$target" "$link" ;;
        esac
    done
    cp "$store/SHA256SUMS" "$root/.debs"
    exec 9>&-
}

# one ARCH: its sysroot, its build and its run command; the build's output
# in FOLDER/ARCH/build.log, whose end is shown when it fails.
one() {
    arch=$1
    gnu=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
    multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    case $arch in
    arm64) qemu="qemu-aarch64" ;;
    *) qemu=qemu-$(dpkg-architecture -a"$arch" -qDEB_HOST_ARCH_CPU 2>/dev/null) ;;
    esac
    for tool in "$gnu-g++" "$gnu-gcc" "$qemu"; do
        if ! command -v "$tool" >/dev/null; then
            echo "cross-sim: $tool is missing (tools/install-deps.sh test installs it)" >&2
            return 1
        fi
    done
    sysroot "$arch"
    build=$out/$arch/build
    log=$out/$arch/build.log
    echo "cross-sim: mirvanto-sim for $arch"
    # The plain build's optimisation, without its debugging information,
    # which changes no code and costs a quarter of the compile.
    # shellcheck disable=SC2086
    if ! {
        cmake -S "$tree" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVANTO_WERROR=ON \
            -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
            -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
            -DMIRVANTO_SIM_ONLY=ON -DMIRVANTO_SYSROOT="$out/$arch/sysroot" \
            -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="${gnu%%-*}" \
            -DCMAKE_C_COMPILER="$gnu-gcc" -DCMAKE_CXX_COMPILER="$gnu-g++" &&
            cmake --build "$build" $jobs --target mirvanto-sim
    } >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "cross-sim: the build for $arch failed; its log: $log" >&2
        return 1
    fi
    ln -sfn "$native/locale" "$build/locale"
    # The command that runs it: qemu with the sysroot as the target's root,
    # where its loader and libraries are.
    cat >"$out/$arch/run" <<RUN
#!/bin/sh
exec $qemu -L "$out/$arch/sysroot" \\
    -E LD_LIBRARY_PATH=/lib/$multiarch:/usr/lib/$multiarch "$build/mirvanto-sim" "\$@"
RUN
    chmod +x "$out/$arch/run"
}

# The architectures side by side, sharing the job slots.
pids=
for arch in "$@"; do
    mkdir -p "$out/$arch"
    one "$arch" &
    pids="$pids $!"
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
exit $status
