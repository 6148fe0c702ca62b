#!/usr/bin/env bash
# Renders the collectibles of the rooms (coins, the brass mark, their
# flights and panel places), the workshop cat and the Library's camera with
# its photo frame and flash, drawn as SVG by
# tools/collectibles/collectibles_svg.py and turned into PNG with
# rsvg-convert (Debian librsvg2-bin). Run from the repository root; the PNG
# is committed so the game runs without this script.
set -euo pipefail
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
for what in atlas camera flash; do
  python3 tools/collectibles/collectibles_svg.py "$what" >"$TMP/$what.svg"
done
rsvg-convert "$TMP/atlas.svg" -o assets/pictures/collectibles.png
rsvg-convert "$TMP/camera.svg" -o assets/pictures/camera.png
rsvg-convert "$TMP/flash.svg" -o assets/pictures/camera_flash.png
