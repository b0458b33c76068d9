#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game
# (for example --headless --script tests/scripts/vadapav-whole-dish.play).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target quorvelchef
exec build/game/quorvelchef "$@"
