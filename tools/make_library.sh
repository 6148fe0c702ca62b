#!/usr/bin/env bash
# Renders the Library location's pictures: the room, the atlas of its
# hidden objects and the fittings (the desk drawer's and the attic hatch's
# frames and glows), drawn as SVG by tools/library/library_svg.py and turned
# into PNG with rsvg-convert (Debian librsvg2-bin). Run from the repository
# root; the PNGs are committed so the game runs without this script.
set -euo pipefail
OUT=assets/pictures
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for part in scene objects fittings; do
  python3 tools/library/library_svg.py "$part" >"$TMP/library_$part.svg"
  rsvg-convert "$TMP/library_$part.svg" -o "$OUT/library_$part.png"
done
