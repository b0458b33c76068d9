#!/usr/bin/env bash
# Installs the Debian packages the project needs when they are missing.
#   tools/deps.sh build|assets|window ...
set -euo pipefail

packages=()
for set in "$@"; do
  case "$set" in
    build) packages+=(cmake g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev zlib1g-dev
                      libpng-dev libgtest-dev libbenchmark-dev default-jdk-headless clang-format python3-pil) ;;
    assets) packages+=(librsvg2-bin python3-pil sox lame) ;;
    window) packages+=(xvfb xauth) ;;
    *) echo "deps.sh: unknown set $set" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
# javac may come from a JDK that is not Debian's package.
if command -v javac >/dev/null 2>&1; then
  missing=("${missing[@]/default-jdk-headless}")
fi
missing=($(printf '%s\n' "${missing[@]}" | grep -v '^$' || true))
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -q "${missing[@]}" >/dev/null 2>&1 ||
  { $sudo apt-get update -q >/dev/null && $sudo apt-get install -y -q "${missing[@]}" >/dev/null; }
