#!/usr/bin/env bash
# Regenerates the particle files of the demo under assets/particles/: the
# particle pictures (tools/particles/particle_frames.svg, rendered with
# rsvg-convert), the price figures (price_frames.svg) and one NAME.ptc per description tools/particles/NAME.txt.
# The engine particle descriptions (.psi) beside them come from
# tools/make_particles.sh.
#   bash tools/make_ptc.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
SRC=tools/particles
OUT=assets/particles

if [ ! -x "$BUILD/ptc_tool" ]; then
  cmake -S . -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target ptc_tool -j2
fi
rsvg-convert -w 256 -h 64 "$SRC/particle_frames.svg" -o "$OUT/particle_frames.png"
rsvg-convert -w 192 -h 64 "$SRC/price_frames.svg" -o "$OUT/price_frames.png"
for text in "$SRC"/*.txt; do
  name=$(basename "$text" .txt)
  "$BUILD/ptc_tool" build "$text" "$OUT/$name.ptc"
done
