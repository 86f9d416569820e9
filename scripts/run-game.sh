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
  echo "  $bin --headless --writable build/tour/files --script tests/e2e/scripts/tour.txt" >&2
  echo "(screenshots of the title, the menu, a book, a picture and a fill in build/tour/)" >&2
  echo "or start a virtual display: scripts/install-deps.sh window && xvfb-run -s '-screen 0 800x1400x24' make run" >&2
  exit 0  # a hint, not a failed build
fi
exec "$bin" "${@:2}"
