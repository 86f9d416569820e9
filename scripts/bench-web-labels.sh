#!/usr/bin/env bash
# An imported picture's labelling compiled to WebAssembly (run in node) against the native
# build: bench/import/ImportLabelsTiming.cpp built both ways with -O3. Both builds clean the
# same generated photos (written once by the native build) and label what they cleaned; then
# both label the line art the native build made (a stored picture is labelled from its
# file). The line art and the label maps must hash alike; the times are printed beside.
#   scripts/bench-web-labels.sh [BUILD]     BUILD defaults to build/bench-web-labels
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/bench-web-labels}
mkdir -p "$out/photos" "$out/native" "$out/wasm"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
sources=("$root/bench/import/ImportLabelsTiming.cpp" "$root/tests/import/PagePhotos.cpp"
         "$root"/src/import/{Cleanup,Homography,InkThreshold,PageCorners,PageWarp,PaperLight}.cpp
         "$root"/src/fill/*.cpp)
flags=(-std=c++20 -O3 -DNDEBUG -I"$root/src" -I"$root" -I"$root/tests/import")
g++ "${flags[@]}" "${sources[@]}" -o "$out/import_labels_timing"
# NODERAWFS: the program reads and writes this machine's files, as the native one does.
em++ "${flags[@]}" "${sources[@]}" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sNODERAWFS=1 \
    -o "$out/import_labels_timing.js"
# Node 18 and later fetch the .wasm by URL unless told not to (emscripten 3.1.6 passes a path).
wasm() { node --no-experimental-fetch "$out/import_labels_timing.js" "$@"; }
"$out/import_labels_timing" photos "$out/photos"
native_clean=$("$out/import_labels_timing" clean "$out/photos" "$out/native")
web_clean=$(wasm clean "$out/photos" "$out/wasm")
native=$("$out/import_labels_timing" label "$out/native")
web=$(wasm label "$out/native")
for run in "native clean-up:" "$native_clean" "wasm (node) clean-up:" "$web_clean" \
           "native labelling of the native line art:" "$native" \
           "wasm (node) labelling of the same line art:" "$web"; do
    echo "$run"
done
hashes() { sed 's/, labelling median.*//' <<< "$1"; }
status=0
if [ "$(hashes "$native_clean")" != "$(hashes "$web_clean")" ]; then
    for f in "$out"/native/*.grey; do
        echo "line art $(basename "$f"): $(cmp -l "$f" "$out/wasm/$(basename "$f")" | wc -l) pixels differ" >&2
    done
    echo "the WebAssembly build cleans the same photo differently" >&2
    status=1
fi
if [ "$(hashes "$native")" != "$(hashes "$web")" ]; then
    echo "the WebAssembly build labels the same line art differently" >&2
    status=1
fi
[ $status = 0 ] && echo "identical line art and labels in both builds"
exit $status
