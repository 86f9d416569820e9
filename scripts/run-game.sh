#!/usr/bin/env bash
# Opens the game in a window, or explains how to run it headless when there is no display.
set -euo pipefail
bin=$1
if [ ! -x "$bin" ]; then
  echo "The game program $bin is not built." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. Run the game headless instead, for example:" >&2
  echo "  $bin --headless --script tests/e2e/scripts/title.txt" >&2
  echo "or start a virtual display: xvfb-run -s '-screen 0 800x1400x24' make run" >&2
  exit 1
fi
exec "$bin" "${@:2}"
