#!/usr/bin/env bash
# Installs the Debian packages the project needs when they are missing.
#   tools/deps.sh build|assets|window|web ...
set -euo pipefail

packages=()
for set in "$@"; do
  case "$set" in
    build) packages+=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev
                      libpng-dev libgtest-dev libbenchmark-dev default-jdk-headless clang-format python3-pil
                      clang libclang-rt-14-dev clang-tidy) ;;
    assets) packages+=(librsvg2-bin python3-pil sox lame pngquant optipng) ;;
    window) packages+=(xvfb xauth) ;;
    # The browser build (Debian's Emscripten, SDL's sources through apt-get
    # source) and its test in headless Chromium.
    web) packages+=(emscripten node-acorn nodejs npm dpkg-dev cmake make python3 chromium) ;;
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
# The web set leaves recommended packages out (Emscripten's are plotting
# libraries).
flags=()
[[ " $* " == *" web "* ]] && flags=(--no-install-recommends)
$sudo apt-get install -y -q "${flags[@]}" "${missing[@]}" >/dev/null 2>&1 ||
  { $sudo apt-get update -q >/dev/null && $sudo apt-get install -y -q "${flags[@]}" "${missing[@]}" >/dev/null; }
