#!/usr/bin/env bash
# Renders the splash, loading and screen pictures from the SVG scenes in
# tools/svg/ (rsvg-convert, Debian librsvg2-bin). Run from the repository
# root; the PNGs are committed so the game runs without this script.
set -euo pipefail
OUT=assets/data/pictures
mkdir -p "$OUT"
for name in splash_studio splash_title loading progress main_background \
            study_background study_window options_background options_widgets \
            study_motion study_trinkets clock_hand selector_cards \
            menu_clock; do
  rsvg-convert "tools/svg/$name.svg" -o "$OUT/$name.png"
done
