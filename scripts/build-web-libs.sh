#!/usr/bin/env bash
# Builds the libraries the game links (zlib, libpng, FreeType, SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, giflib) for WebAssembly from Debian's own source packages.
#   scripts/build-web-libs.sh [OUT]     OUT defaults to build/web-libs
# The build is kept outside the clone, in a cache folder named by a stamp of the source
# versions, the flags, the compiler and this script
# (${TINTMOOR_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintmoor/web-libs}/<stamp>), so a
# fresh clone on the same machine finds it; OUT/prefix links to the build in use. A cache
# folder counts only once its "complete" mark is there (written last), so an interrupted
# build is started again rather than taken as whole. Builds from several clones take turns.
# The sources come through apt from a deb-src entry that mirrors this machine's Debian apt
# source, kept in a private apt configuration in the cache (the system's apt is not touched).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$root/build/web-libs}" && cd "${1:-$root/build/web-libs}" && pwd)
cache=${TINTMOOR_WEB_LIBS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tintmoor/web-libs}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # Debian's emscripten needs Debian's acorn

packages=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer giflib)
# The game loads images and saves artworks on threads: every object of a threaded
# WebAssembly program must be built for shared memory.
web_flags="-pthread"
apt_dir=$cache/apt

exec 9> "$cache/lock"
if ! flock -n 9; then
    echo "build-web-libs: waiting for another build of the web libraries in $cache"
    flock 9
fi

# --- a private apt configuration with deb-src entries for the machine's Debian sources ------
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
mirror_sources() {
    local f
    # deb822 files: every stanza of type deb on a Debian archive, as deb-src.
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -e "$f" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done
    # one-line sources: "deb ..." lines on a Debian archive, as "deb-src ...".
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -e "$f" ] || continue
        sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)/deb-src \1/p' "$f"
    done
}
mirror_sources > "$apt_dir/mirror.txt"
if ! grep -q . "$apt_dir/mirror.txt"; then
    echo "build-web-libs: no Debian apt source found in /etc/apt to mirror as deb-src" >&2
    exit 1
fi
# One-line entries and deb822 stanzas go in files of their own kind.
grep '^deb-src ' "$apt_dir/mirror.txt" > "$apt_dir/sources.list" || true
grep -v '^deb-src ' "$apt_dir/mirror.txt" > "$apt_dir/sources.list.d/debian-src.sources" || true
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list"
          -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists"
          -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root" -q)

# The versions apt offers decide which cached build holds; offline, the lists of the last
# update still name them.
versions_of() {
    local p
    echo "flags $web_flags"
    echo "emcc $(emcc --version 2>/dev/null | head -n 1)"
    echo "script $(sha256sum < "$0" | cut -c1-16)"
    for p in "${packages[@]}"; do
        printf '%s %s\n' "$p" "$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null |
            awk '/^Version:/ { print $2; exit }')"
    done
}
if ! apt-get "${apt_opts[@]}" update > "$apt_dir/update.log" 2>&1; then
    if ! compgen -G "$apt_dir/lists/*Sources*" > /dev/null; then
        cat "$apt_dir/update.log" >&2
        exit 1
    fi
    echo "build-web-libs: apt update failed, using the source lists of the last update"
fi
want=$(versions_of)
if grep -v '^flags\|^emcc\|^script' <<< "$want" | grep -q ' $'; then
    echo "build-web-libs: apt knows no source for:" $(grep ' $' <<< "$want") >&2
    exit 1
fi
build_dir=$cache/$(sha256sum <<< "$want" | cut -c1-16)
prefix=$build_dir/prefix
src_dir=$build_dir/src

use_build() {
    # A prefix folder of an older layout gives way to the link.
    [ -L "$out/prefix" ] || rm -rf "$out/prefix"
    ln -sfn "$prefix" "$out/prefix"
}
if [ -f "$build_dir/complete" ]; then
    touch "$build_dir/complete"  # last used, for whoever tidies the cache
    use_build
    exit 0
fi

echo "build-web-libs: building for WebAssembly into $prefix"
rm -rf "$build_dir"
mkdir -p "$src_dir" "$prefix" "$build_dir/work"
# Each package from the newest version the mirror serves (a security update's source is not
# always there; the release's is), each in a folder of its own.
fetch() {
    local p=$1 v
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null |
               awk '/^Version:/ { print $2 }' | sort -u -r -V); do
        rm -rf "${src_dir:?}/$p" && mkdir -p "$src_dir/$p"
        if (cd "$src_dir/$p" && apt-get "${apt_opts[@]}" source "$p=$v") >> "$build_dir/apt-source.log" 2>&1
        then
            echo "$p $v" >> "$build_dir/built-versions.txt"
            return 0
        fi
    done
    tail -n 20 "$build_dir/apt-source.log" >&2
    echo "build-web-libs: no source of $p could be fetched" >&2
    exit 1
}
rm -f "$build_dir/built-versions.txt" "$build_dir/apt-source.log"
for p in "${packages[@]}"; do fetch "$p"; done
srcof() { find "$src_dir/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

common=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix"
        -DCMAKE_C_FLAGS="$web_flags" -DCMAKE_CXX_FLAGS="$web_flags"
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -Wno-dev)
build() {  # name source-dir cmake-options...
    local name=$1 dir=$2
    shift 2
    echo "== $name"
    local b=$build_dir/work/$name
    emcmake cmake -S "$dir" -B "$b" "${common[@]}" "$@" > "$b.log" 2>&1 &&
        cmake --build "$b" -j"$jobs" >> "$b.log" 2>&1 &&
        cmake --install "$b" >> "$b.log" 2>&1 ||
        { tail -n 60 "$b.log" >&2; echo "build-web-libs: $name failed ($b.log)" >&2; exit 1; }
}

# zlib's CMake file wants the Windows resource that Debian's source leaves out: its own
# configure script builds the static library alone.
echo "== zlib"
cp -r "$(srcof zlib)" "$build_dir/work/zlib"
(cd "$build_dir/work/zlib" && CFLAGS="-O3 $web_flags" emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) > "$build_dir/work/zlib.log" 2>&1 ||
    { tail -n 60 "$build_dir/work/zlib.log" >&2; echo "build-web-libs: zlib failed" >&2; exit 1; }
build libpng "$(srcof libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build freetype "$(srcof freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build sdl2 "$(srcof libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_image "$(srcof libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON
build sdl2_ttf "$(srcof libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
    -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
build sdl2_mixer "$(srcof libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

# giflib (the replay's film) has a plain Makefile: its static library alone, installed by hand
# as the desktop's libgif-dev lays it out.
echo "== giflib"
cp -r "$(srcof giflib)" "$build_dir/work/giflib"
(cd "$build_dir/work/giflib" &&
    emmake make -j"$jobs" CC=emcc AR=emar CFLAGS="-O2 -std=gnu99 -Wall $web_flags" libgif.a &&
    install -m 644 gif_lib.h "$prefix/include/" && install -m 644 libgif.a "$prefix/lib/") \
    > "$build_dir/work/giflib.log" 2>&1 ||
    { tail -n 60 "$build_dir/work/giflib.log" >&2; echo "build-web-libs: giflib failed" >&2; exit 1; }

# nlohmann::json is headers only: Debian's installed copy serves (the host's /usr/include
# must stay out of a WebAssembly build, so it goes into the prefix).
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

rm -rf "$build_dir/work" "$src_dir"
echo "$want" > "$build_dir/stamp"
echo "$want" > "$build_dir/complete.part" && mv "$build_dir/complete.part" "$build_dir/complete"
use_build
echo "build-web-libs: done"
