#!/usr/bin/env bash
# Installs the Debian packages the project needs when they are missing.
#   tools/deps.sh game|tests|build|assets|window|web ...
#     game   building the game and playing it (tools/run-game.sh)
#     tests  what the test suite adds (tools/run-tests.sh): test and benchmark
#            libraries, clang and its tools, a JDK for the JNI bridge's test,
#            the Debian package's tools, a virtual display with a window manager
#     build  game and tests together
set -euo pipefail

packages=()
for set in "$@"; do
  case "$set" in
    game) packages+=(cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev libpng-dev) ;;
    tests|build)
      [ "$set" = build ] && packages+=(cmake make g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
                                       zlib1g-dev)
      packages+=(libpng-dev libgtest-dev libbenchmark-dev default-jdk-headless clang-format python3-pil
                 clang libclang-rt-14-dev clang-tidy
                 dpkg-dev fakeroot lintian appstream xvfb xauth openbox) ;;
    # ffmpeg: its ebur128 filter checks the mixdown's loudness meter (ctest -L sound).
    assets) packages+=(librsvg2-bin python3-pil sox lame ffmpeg pngquant optipng) ;;
    window) packages+=(xvfb xauth openbox) ;;
    # The browser build (Debian's Emscripten, SDL's sources through apt-get
    # source), its copies of the assets (WebP pictures, 64 kbit/s sounds) and
    # its test in headless Chromium.
    web) packages+=(emscripten node-acorn nodejs npm dpkg-dev cmake make python3 python3-brotli python3-pil webp lame
                    chromium) ;;
    *) echo "deps.sh: unknown set $set" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
# javac may come from a JDK that is not Debian's package, node and npm from
# another packaging of Node.
if command -v javac >/dev/null 2>&1; then
  missing=("${missing[@]/default-jdk-headless}")
fi
for tool in node:nodejs npm:npm; do
  if command -v "${tool%%:*}" >/dev/null 2>&1; then
    missing=("${missing[@]/#${tool#*:}}")
  fi
done
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# Recommended packages are left out: what a set needs it names (the web
# set's Emscripten would otherwise bring plotting libraries, the JDK a
# desktop). apt's own lines show its progress: a first install takes minutes.
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
