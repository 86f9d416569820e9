#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for the given number of seconds. Each grows a corpus
# of its own under the build, and starts from the committed seeds in fuzz/corpus/<target>/
# when that folder exists (read only: new finds go to the build's corpus). A target's own
# libFuzzer flags (a larger input cap, say) sit beside its source as <target>.flags.
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds_root="$root/fuzz/corpus"
# Debian's llvm-14 installs the symbolizer under a versioned name only: name it, so that a
# crash's trace shows functions and lines.
symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$symbolizer}
while IFS= read -r bin; do
  name=$(basename "$bin")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$seeds_root/$name" ] && seeds=("$seeds_root/$name")
  flags=()
  flags_file="$root/$(dirname "${bin#"$build"/}")/$name.flags"
  [ -f "$flags_file" ] && read -r -a flags < "$flags_file"
  echo "== $name for ${seconds}s${seeds:+, seeded from fuzz/corpus/$name}${flags:+, ${flags[*]}}"
  "$bin" -max_total_time="$seconds" -print_final_stats=1 "${flags[@]}" "$corpus" "${seeds[@]}"
done < <(find "$build/fuzz" -type f -executable -name '*_fuzz' | sort)
