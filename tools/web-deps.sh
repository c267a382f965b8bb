#!/bin/sh
# Builds, for the browser, the libraries that the drawing layer renders text
# and decodes bitmaps with: FreeType, HarfBuzz, SDL2 (its core only: surfaces,
# pixel formats, memory streams, the BMP decoder) and SDL_ttf, each from
# Debian's own source package at exactly the version the desktop build links,
# so that the page's glyphs are the desktop's to the pixel.
#
#   tools/web-deps.sh LINK
#
# They are built once per machine, outside any clone: into
# $XDG_CACHE_HOME/mirvanto/web-deps/KEY (~/.cache/... by default), KEY naming
# the sources' versions, emscripten's, the flags and the build's own steps
# below. LINK is made a symbolic link to that folder's prefix (include/, lib/).
# A run that finds the folder whole (every file as its checksums say) only
# makes the link; otherwise it builds it again, about three minutes, holding
# a lock so that builds running side by side make it once. Needs emscripten
# and dpkg-dev (tools/install-deps.sh web), and the machine's apt sources:
# their source packages are fetched from the same places, through a
# temporary list that leaves the system's own untouched.
set -eu

link=${1:?usage: tools/web-deps.sh LINK}
jobs=${JOBS:-4}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The binary package whose version the desktop links, and its source package.
version_of() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || {
        echo "web-deps: $1 is not installed; tools/install-deps.sh web installs it" >&2
        exit 1
    }
}
freetype=$(version_of libfreetype6)
harfbuzz=$(version_of libharfbuzz0b)
sdl2=$(version_of libsdl2-2.0-0)
sdl2_ttf=$(version_of libsdl2-ttf-2.0-0)
versions="freetype $freetype harfbuzz $harfbuzz libsdl2 $sdl2 libsdl2-ttf $sdl2_ttf"
flags="-O2"
# The steps are this file less its comments: a new comment builds nothing again.
steps=$(sed '/^[[:space:]]*#/d' "$0" | sha256sum | cut -c1-16)
key_text="$versions emscripten $(version_of emscripten) flags $flags steps $steps"
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)

case ${XDG_CACHE_HOME:-} in
/*) cache=$XDG_CACHE_HOME ;;
*) cache=${HOME:?web-deps: neither XDG_CACHE_HOME nor HOME is set}/.cache ;;
esac
out=$cache/mirvanto/web-deps/$key
src=$out/src
prefix=$out/prefix

# Whole: the key it was built for, and every file of the prefix as it was.
whole() {
    [ -f "$out/key" ] && [ "$(cat "$out/key")" = "$key_text" ] && [ -f "$out/sums" ] &&
        (cd "$prefix" && sha256sum --quiet --strict -c ../sums >/dev/null 2>&1)
}

use() {
    mkdir -p "$(dirname "$link")"
    ln -sfn "$prefix" "$link"
}

if whole; then
    use
    exit 0
fi
mkdir -p "$out"
exec 9>"$out.lock"
flock 9
# Another run may have built it while this one waited.
if whole; then
    use
    exit 0
fi
echo "web-deps: building $versions into $out (once per machine: about three minutes)"
rm -rf "$src" "$prefix" "$out/key" "$out/sums"

lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
mkdir -p "$lists/state/partial" "$lists/parts"
# The machine's own entries, as source entries: deb822 files and one-line lists.
for f in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$f" ]; then
        sed 's/^Types:.*$/Types: deb-src/' "$f" >"$lists/parts/$(basename "$f")"
    fi
done
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$f" ]; then
        sed -n 's/^deb[[:space:]]/deb-src /p' "$f" >"$lists/parts/$(basename "$f" .list).list"
    fi
done
apt_opts="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$lists/parts
 -o Dir::State::Lists=$lists/state -o APT::Sandbox::User=root"
echo "web-deps: fetching the Debian sources of $versions"
# shellcheck disable=SC2086
apt-get -q $apt_opts update >/dev/null

mkdir -p "$src" "$prefix/include" "$prefix/lib"
fetch() {
    (cd "$src" && apt-get -q $apt_opts source --download-only "$1=$2" >/dev/null)
    (cd "$src" && dpkg-source -x "$(ls "$1"_*.dsc)" "$1" >/dev/null)
}
fetch freetype "$freetype"
fetch harfbuzz "$harfbuzz"
fetch libsdl2 "$sdl2"
fetch libsdl2-ttf "$sdl2_ttf"

echo "web-deps: FreeType"
# Configured as Debian configures it, less the compressed and colour fonts
# that need libraries of their own; the modules are Debian's.
(cd "$src/freetype" &&
    emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-emscripten \
        --disable-shared --enable-static --without-zlib --without-bzip2 --without-png \
        --without-harfbuzz --without-brotli CFLAGS="$flags" >/dev/null &&
    emmake make -j "$jobs" >/dev/null && emmake make install >/dev/null)

echo "web-deps: HarfBuzz, and meanwhile SDL2"
# Its one-file build, with FreeType's font functions, as SDL_ttf uses them;
# one long compile, so SDL2 builds beside it.
mkdir -p "$prefix/include/harfbuzz"
cp "$src"/harfbuzz/src/hb.h "$src"/harfbuzz/src/hb-*.h "$prefix/include/harfbuzz/"
em++ $flags -std=c++11 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
    -I"$prefix/include/freetype2" -c "$src/harfbuzz/src/harfbuzz.cc" -o "$src/harfbuzz.o" &
harfbuzz_job=$!

# Only what the drawing layer calls: no video, audio or input of SDL's own.
emcmake cmake -S "$src/libsdl2" -B "$src/libsdl2-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_TEST=OFF -DSDL_VIDEO=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF -DSDL_TIMERS=OFF \
    -DSDL_CCACHE=OFF >/dev/null
cmake --build "$src/libsdl2-build" -j "$jobs" >/dev/null
cmake --install "$src/libsdl2-build" >/dev/null
wait "$harfbuzz_job"
emar rcs "$prefix/lib/libharfbuzz.a" "$src/harfbuzz.o"

echo "web-deps: SDL_ttf"
# With HarfBuzz, as Debian builds it: it shapes even a lone glyph.
cp "$src/libsdl2-ttf/SDL_ttf.h" "$prefix/include/SDL2/"
emcc $flags -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
    -I"$prefix/include/harfbuzz" -c "$src/libsdl2-ttf/SDL_ttf.c" -o "$src/SDL_ttf.o"
emar rcs "$prefix/lib/libSDL2_ttf.a" "$src/SDL_ttf.o"

# The checksums last: a build cut short leaves none, and is made again.
rm -rf "$src"
echo "$key_text" >"$out/key"
(cd "$prefix" && find . -type f | LC_ALL=C sort | xargs sha256sum) >"$out/sums.new"
mv "$out/sums.new" "$out/sums"
use
echo "web-deps: built into $prefix"
