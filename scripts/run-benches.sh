#!/usr/bin/env bash
# Runs every benchmark program of a bench build, one after another.
set -euo pipefail
build=$1
found=0
while IFS= read -r bin; do
  found=1
  echo "== $(basename "$bin")"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$bin" --benchmark_counters_tabular=true
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
[ "$found" -eq 1 ] || echo "no benchmark programs built yet"
