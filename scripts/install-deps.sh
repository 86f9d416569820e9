#!/usr/bin/env bash
# Installs the Debian packages Tintmoor needs. Does nothing when they are present.
#   scripts/install-deps.sh            build, test, bench and run
#   scripts/install-deps.sh resources  also the resource generator's libraries and tools
#   scripts/install-deps.sh fuzz       also clang's libFuzzer runtime and llvm-symbolizer
#   scripts/install-deps.sh window     also Xvfb and ImageMagick for real-window screenshots
#   scripts/install-deps.sh web        also Emscripten, Node.js, npm, Chromium and fontTools,
#                                      then the WebAssembly libraries from Debian's sources
#                                      (cached)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev libgif-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
  libegl1 libegl-mesa0 libgl1-mesa-dri
  libopencv-imgproc-dev
)
for extra in "$@"; do
  case "$extra" in
    resources) packages+=(libcairo2-dev sox libsox-fmt-mp3 lame imagemagick) ;;
    fuzz) packages+=(clang libclang-rt-14-dev llvm-14) ;;
    window) packages+=(xvfb xauth imagemagick) ;;
    # npm comes with a nodejs that is not Debian's (and conflicts with Debian's npm then).
    web) packages+=(emscripten nodejs chromium dpkg-dev ca-certificates fonttools)
         command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
    *) echo "install-deps: unknown group '$extra' (known: resources, fuzz, window, web)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -q
    $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
for extra in "$@"; do
    [ "$extra" = web ] && "$(dirname "$0")/build-web-libs.sh"
done
exit 0
