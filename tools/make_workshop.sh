#!/usr/bin/env bash
# Renders the Workshop location's pictures: the room, the atlas of its
# hidden objects, the library door's frames and the inventory's pictures, drawn as SVG by tools/workshop/workshop_svg.py and turned
# into PNG with rsvg-convert (Debian librsvg2-bin). Run from the repository
# root; the PNGs are committed so the game runs without this script.
set -euo pipefail
OUT=assets/pictures
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for part in scene objects door; do
  python3 tools/workshop/workshop_svg.py "$part" >"$TMP/workshop_$part.svg"
  rsvg-convert "$TMP/workshop_$part.svg" -o "$OUT/workshop_$part.png"
done
python3 tools/workshop/workshop_svg.py inventory >"$TMP/inventory.svg"
rsvg-convert "$TMP/inventory.svg" -o "$OUT/inventory.png"
