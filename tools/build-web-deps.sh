#!/usr/bin/env bash
# Builds the libraries of the browser build with Emscripten, from Debian's own
# source packages: zlib, SDL2 (video, events, audio, timers, URLs; the rest
# off), libwebp (its decoder), SDL2_image (PNG with its built-in decoder, and
# WebP) and SDL2_mixer (MP3 only, its built-in decoder). Installs them into a
# cache folder outside the clone, reused when it was built by this same script.
#
#   tools/build-web-deps.sh [PREFIX]     (default: ~/.cache/quorvelchef-web-deps-KEY)
#
# KEY is a hash of this script: a clone on another version of it keeps its
# own folder, so two clones on one machine never rebuild each other's.
#
# Prints the prefix on its last line (progress goes to standard error).
set -euo pipefail
script_key="$(sha256sum <"$0" | cut -c1-16)"
prefix="${1:-${QCHEF_WEB_DEPS:-$HOME/.cache/quorvelchef-web-deps-$script_key}}"
stamp="$prefix/.built-by"
# The cache is valid for this script's text and this Emscripten.
key="$script_key $(emcc --version 2>/dev/null | head -1)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
  echo "$prefix"
  exit 0
fi
# Everything but the prefix goes to standard error.
exec 3>&1 1>&2

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# apt-get source needs deb-src lines for the same archive as the deb lines.
if [ -z "$(apt-cache showsrc zlib 2>/dev/null | grep '^Package:' || true)" ]; then
  echo "web deps: enabling Debian's source packages"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/quorvelchef-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo tee /etc/apt/sources.list.d/quorvelchef-src.list >/dev/null
  fi
  $sudo apt-get update -q >/dev/null
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
echo "web deps: fetching sources into $work"
# The newest version of a package may have no source in reach (security
# updates); then an older version of the same release is taken.
for package in zlib libsdl2 libwebp libsdl2-image libsdl2-mixer; do
  got=""
  for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -urV); do
    if apt-get source -q "$package=$version" >"$work/source-$package.log" 2>&1; then
      got=$version
      break
    fi
  done
  [ -n "$got" ] || { cat "$work/source-$package.log"; echo "web deps: no source of $package"; exit 1; }
done
src() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

rm -rf "$prefix"
mkdir -p "$prefix"
jobs=$(nproc)
export NODE_PATH="${NODE_PATH:-$(dirname "$(dpkg -L node-acorn | grep '/acorn/package.json$' | head -1)")/..}"
cm() {
  local name=$1 dir=$2
  shift 2
  echo "web deps: $name"
  emcmake cmake -S "$dir" -B "$work/build-$name" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" "$@" >"$work/$name-configure.log" 2>&1 ||
    { tail -40 "$work/$name-configure.log"; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >"$work/$name-build.log" 2>&1 ||
    { tail -40 "$work/$name-build.log"; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
}

# zlib's CMake file always adds a shared library with Windows resources that
# Debian's source leaves out; its own configure script builds the static one.
echo "web deps: zlib"
(
  cd "$(src 'zlib-*')"
  emconfigure ./configure --static --prefix="$prefix" >"$work/zlib-configure.log" 2>&1
  emmake make -j"$jobs" libz.a >"$work/zlib-build.log" 2>&1
  mkdir -p "$prefix/include" "$prefix/lib"
  cp zlib.h zconf.h "$prefix/include/"
  cp libz.a "$prefix/lib/"
) || { tail -40 "$work"/zlib-*.log; exit 1; }

cm sdl2 "$(src 'libsdl2-2*')" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
  -DSDL_LOCALE=OFF -DSDL_LOADSO=OFF -DSDL_OPENGL=OFF -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF

# The decoding library only (SDL2_image's WebP loader needs no more).
cm webp "$(src 'libwebp-*')" \
  -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
  -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF \
  -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_ENABLE_SIMD=OFF

cm sdl2-image "$(src 'libsdl2-image-*')" \
  -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_INSTALL=ON \
  -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

cm sdl2-mixer "$(src 'libsdl2-mixer-*')" \
  -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS="" -DSDL2MIXER_WAVE=ON

# The static builds of SDL2_image and SDL2_mixer install no pkg-config file;
# the game's build finds its libraries through pkg-config. The archives are
# named in full: emcc reads -lSDL2_mixer as a request for its own port.
for lib in SDL2_image SDL2_mixer; do
  extra=""
  [ "$lib" = SDL2_image ] && extra=" \${prefix}/lib/libwebp.a"
  cat >"$prefix/lib/pkgconfig/$lib.pc" <<EOF
prefix=$prefix
Name: $lib
Description: $lib for the browser build
Version: 2
Requires: sdl2
Libs: \${prefix}/lib/lib$lib.a$extra
Cflags: -I\${prefix}/include/SDL2
EOF
done

echo "$key" >"$stamp"
echo "$prefix" >&3
