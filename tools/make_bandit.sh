#!/usr/bin/env bash
# Renders the burglar who peeks into the rooms: his picture, his highlight
# and the gun's sight and shot, drawn as SVG by tools/bandit/bandit_svg.py
# and turned into PNG with rsvg-convert (Debian librsvg2-bin). Run from the
# repository root; the PNG is committed so the game runs without this script.
set -euo pipefail
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
python3 tools/bandit/bandit_svg.py >"$TMP/bandit.svg"
rsvg-convert "$TMP/bandit.svg" -o assets/pictures/bandit.png
