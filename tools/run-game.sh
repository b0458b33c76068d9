#!/usr/bin/env bash
# Builds the game and opens it in a window. Extra arguments go to the game
# (for example --headless --script tests/scripts/vadapav-whole-dish.play).
# The build's progress goes to stderr: stdout is the game's (--trace).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh game >&2
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build -j"$(nproc)" --target quorvelchef >&2
exec build/game/quorvelchef "$@"
