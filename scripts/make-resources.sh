#!/usr/bin/env bash
# Runs every resource generator built under tools/, writing into res/.
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
while IFS= read -r bin; do
  echo "== $(basename "$bin")"
  "$bin" "$root/res" "$build"
done < <(find "$build/tools" -type f -executable -name '*gen' | sort)
