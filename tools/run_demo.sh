#!/usr/bin/env bash
# Builds the engine and starts the demo game "The Clockmaker's House".
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
# Until the game executable exists, the engine demo stands in for it.
if [ -x ./build/game ]; then
  exec ./build/game "$@"
fi
exec ./build/engine_demo "$@"
