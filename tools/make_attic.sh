#!/usr/bin/env bash
# Renders the Attic location's pictures: the room, the atlas of its hidden
# objects and its band of light, drawn as SVG by tools/attic/attic_svg.py
# and turned into PNG with rsvg-convert (Debian librsvg2-bin). Run from the
# repository root; the PNGs are committed so the game runs without this
# script.
set -euo pipefail
OUT=assets/pictures
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for part in scene objects light; do
  python3 tools/attic/attic_svg.py "$part" >"$TMP/attic_$part.svg"
  rsvg-convert "$TMP/attic_$part.svg" -o "$OUT/attic_$part.png"
done
