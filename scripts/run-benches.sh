#!/usr/bin/env bash
# Runs every benchmark program of a bench build, one after another. The tables go to standard
# output, the game's log lines to standard error.
set -euo pipefail
build=$1
found=0
# The library colours its tables whenever TERM names a colour terminal, even into a pipe.
color=false
[ -t 1 ] && color=auto
while IFS= read -r bin; do
  found=1
  echo "== $(basename "$bin")"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$bin" --benchmark_counters_tabular=true --benchmark_color="$color"
done < <(find "$build/bench" -type f -executable -name '*_bench' | sort)
[ "$found" -eq 1 ] || echo "no benchmark programs built yet"
