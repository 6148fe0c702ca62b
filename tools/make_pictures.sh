#!/usr/bin/env bash
# Renders the demo's SVG scenes (tools/svg/*.svg, our own drawings) into
# assets/pictures/*.png at the size each scene declares. Screen pictures
# (those under assets/data/pictures/) are make_screen_pictures.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (librsvg2-bin)"; exit 1; }
mkdir -p assets/pictures
for svg in tools/svg/*.svg; do
  name="$(basename "$svg" .svg)"
  [ -e "assets/data/pictures/$name.png" ] && continue
  rsvg-convert --format png --output "assets/pictures/$name.png" "$svg"
  echo "assets/pictures/$name.png"
done
cp tools/svg/README.md assets/pictures/LICENSE.md
