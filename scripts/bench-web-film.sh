#!/usr/bin/env bash
# The film of a 200-fill painting compiled to WebAssembly (run in node, threads and all, as
# the browser build is; the program's main runs on a thread of its own, as the game makes its
# films on a worker: node's own thread must stay free to start the others) against the native build: bench/replay/FilmTiming.cpp built both
# ways with -O2, run one after the other. The WebAssembly giflib comes from the browser
# build's libraries (scripts/build-web-libs.sh).
#   scripts/bench-web-film.sh [BUILD]     BUILD defaults to build/bench-web-film
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench-web-film}
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
"$root/scripts/build-web-libs.sh" "$root/build/web-libs" > /dev/null
prefix=$root/build/web-libs/prefix
sources=("$root/bench/replay/FilmTiming.cpp" "$root/tests/fill/support/SyntheticLineArt.cpp"
         "$root"/src/fill/*.cpp "$root"/src/replay/*.cpp "$root"/src/film/*.cpp
         "$root/engine/base/WorkerPool.cpp")
flags=(-std=c++20 -O2 -DNDEBUG -pthread -DTINTMOOR_SOURCE_DIR=\"$root/\" -I"$root/src" -I"$root" -I"$root/tests/fill/support")
g++ "${flags[@]}" "${sources[@]}" -lgif -o "$out/film_timing"
em++ "${flags[@]}" -I"$prefix/include" "${sources[@]}" "$prefix/lib/libgif.a" \
    -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sPTHREAD_POOL_SIZE=8 -sPROXY_TO_PTHREAD -sEXIT_RUNTIME=1 -sENVIRONMENT=node,worker \
    -o "$out/film_timing.js"
native=$("$out/film_timing")
# Node 18 and later fetch the .wasm by URL unless told not to (emscripten 3.1.6 passes a path).
wasm=$(cd "$out" && node --no-experimental-fetch film_timing.js)
echo "native:"
echo "$native"
echo "wasm (node):"
echo "$wasm"
paste <(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<< "$native") \
    <(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<< "$wasm") \
    <(sed -n 's/film of 200 fills (\(.*\)) on.*/\1/p' <<< "$native") |
    awk -F'\t' '{ printf "wasm / native, %s: %.2fx\n", $3, $2 / $1 }'
