#!/usr/bin/env bash
# Renders the Gear train mini-game's pictures: the clockwork screen and the
# atlas of its gears, axle highlight and clock hand, drawn as SVG by
# tools/gear_train/gear_train_svg.py and turned into PNG with rsvg-convert
# (Debian librsvg2-bin). Run from the repository root; the PNGs are
# committed so the game runs without this script.
set -euo pipefail
OUT=assets/pictures
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for part in scene objects; do
  python3 tools/gear_train/gear_train_svg.py "$part" >"$TMP/gear_train_$part.svg"
  rsvg-convert "$TMP/gear_train_$part.svg" -o "$OUT/gear_train_$part.png"
done
