#!/usr/bin/env bash
# The fill compiled to WebAssembly (run in node) against the native build, on the same
# region: bench/fill/FillRegionTiming.cpp built both ways with -O3, run one after the other.
#   scripts/bench-web-fill.sh [BUILD]     BUILD defaults to build/bench-web-fill
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench-web-fill}
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sources=("$root/bench/fill/FillRegionTiming.cpp" "$root/tests/fill/support/SyntheticLineArt.cpp"
         "$root"/src/fill/*.cpp)
flags=(-std=c++20 -O3 -DNDEBUG -DTINTMOOR_SOURCE_DIR=\"$root/\" -I"$root/src" -I"$root/tests/fill/support")
g++ "${flags[@]}" "${sources[@]}" -o "$out/fill_region_timing"
em++ "${flags[@]}" "${sources[@]}" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -o "$out/fill_region_timing.js"
native=$("$out/fill_region_timing")
# Node 18 and later fetch the .wasm by URL unless told not to (emscripten 3.1.6 passes a path).
wasm=$(node --no-experimental-fetch "$out/fill_region_timing.js")
echo "native:"
echo "$native"
echo "wasm (node):"
echo "$wasm"
paste -d '\n' <(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<< "$native") \
    <(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<< "$wasm") |
    paste - - | paste - <(sed 's/ on .*//' <<< "$native") |
    awk -F'\t' '{ printf "wasm / native, %s: %.2fx\n", $3, $2 / $1 }'
