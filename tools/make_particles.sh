#!/usr/bin/env bash
# Regenerates the engine particle descriptions under assets/particles/:
# every NAME.txt becomes the 128-byte record NAME.psi, and particle.png is
# the soft round dot their sprites use.
#   bash tools/make_particles.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
OUT=assets/particles

if [ ! -x "$BUILD/psi_tool" ]; then
  cmake -S . -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target psi_tool -j2
fi
for text in "$OUT"/*.txt; do
  "$BUILD/psi_tool" to-binary "$text" "${text%.txt}.psi"
done
"$BUILD/psi_tool" texture "$OUT/particle.png" 32
