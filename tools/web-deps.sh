#!/bin/sh
# Builds, for the browser, the libraries that the drawing layer renders text
# and decodes bitmaps with: FreeType, HarfBuzz, SDL2 (its core only: surfaces,
# pixel formats, memory streams, the BMP decoder) and SDL_ttf, each from
# Debian's own source package at exactly the version the desktop build links,
# so that the page's glyphs are the desktop's to the pixel.
#
#   tools/web-deps.sh FOLDER
#
# Sources go to FOLDER/src, the libraries and headers to FOLDER/prefix. A
# second run with the same versions does nothing. Needs emscripten and
# dpkg-dev (tools/install-deps.sh web), and the machine's apt sources: their
# source packages are fetched from the same places, through a temporary list
# that leaves the system's own untouched.
set -eu

out=${1:?usage: tools/web-deps.sh FOLDER}
mkdir -p "$out"
out=$(cd "$out" && pwd)
src=$out/src
prefix=$out/prefix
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
stamp=$prefix/versions
versions="freetype $freetype harfbuzz $harfbuzz libsdl2 $sdl2 libsdl2-ttf $sdl2_ttf"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$versions" ]; then
    exit 0
fi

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

rm -rf "$src"
mkdir -p "$src" "$prefix/include" "$prefix/lib"
fetch() {
    (cd "$src" && apt-get -q $apt_opts source --download-only "$1=$2" >/dev/null)
    (cd "$src" && dpkg-source -x "$(ls "$1"_*.dsc)" "$1" >/dev/null)
}
fetch freetype "$freetype"
fetch harfbuzz "$harfbuzz"
fetch libsdl2 "$sdl2"
fetch libsdl2-ttf "$sdl2_ttf"

flags="-O2"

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

echo "$versions" >"$stamp"
echo "web-deps: built into $prefix"
