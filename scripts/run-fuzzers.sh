#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds, each with a
# corpus folder of its own under the build.
set -euo pipefail
build=$1
seconds=$2
while IFS= read -r bin; do
  name=$(basename "$bin")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name for ${seconds}s"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
done < <(find "$build/fuzz" -type f -executable -name '*_fuzz' | sort)
