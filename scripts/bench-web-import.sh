#!/usr/bin/env bash
# The clean-up of an imported 12-megapixel photo compiled to WebAssembly (run in node) against
# the native build: bench/import/CleanupTiming.cpp built both ways with -O3.
#   scripts/bench-web-import.sh [BUILD]     BUILD defaults to build/bench-web-import
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench-web-import}
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sources=("$root/bench/import/CleanupTiming.cpp" "$root/tests/import/PagePhotos.cpp"
         "$root"/src/import/{Cleanup,Homography,InkThreshold,PageCorners,PageWarp,PaperLight}.cpp)
flags=(-std=c++20 -O3 -DNDEBUG -I"$root/src" -I"$root" -I"$root/tests/import")
g++ "${flags[@]}" "${sources[@]}" -o "$out/cleanup_timing"
em++ "${flags[@]}" "${sources[@]}" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -o "$out/cleanup_timing.js"
echo "native:"
"$out/cleanup_timing"
echo "wasm (node):"
# Node 18 and later fetch the .wasm by URL unless told not to (emscripten 3.1.6 passes a path).
node --no-experimental-fetch "$out/cleanup_timing.js"
