#!/usr/bin/env bash
# Renders the collectibles of the rooms (coins, the brass mark, their
# flights and panel places) and the workshop cat, drawn as SVG by
# tools/collectibles/collectibles_svg.py and turned into PNG with
# rsvg-convert (Debian librsvg2-bin). Run from the repository root; the PNG
# is committed so the game runs without this script.
set -euo pipefail
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
python3 tools/collectibles/collectibles_svg.py >"$TMP/collectibles.svg"
rsvg-convert "$TMP/collectibles.svg" -o assets/pictures/collectibles.png
