#!/usr/bin/env bash
# Regenerates the bitmap fonts under assets/system/font/ from Debian's
# DejaVu fonts (fonts-dejavu-core) with the project's font maker, and copies
# the DejaVu licence beside them.
#   bash tools/make_fonts.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
DEJAVU=/usr/share/fonts/truetype/dejavu
OUT=assets/system/font

if [ ! -x "$BUILD/fontmaker" ]; then
  cmake -S . -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target fontmaker -j2
fi
mkdir -p "$OUT"

# The system font: developer overlay, console and fallback text.
"$BUILD/fontmaker" --font "$DEJAVU/DejaVuSans.ttf" --size 14 \
  --out "$OUT/font.fnt"
# The normal game text: loading screen, labels; a soft shadow for light text
# on busy pictures.
"$BUILD/fontmaker" --font "$DEJAVU/DejaVuSans.ttf" --size 20 --shadow 1,1 \
  --out "$OUT/font_normal.fnt"
# Headings and buttons: bold with an outline.
"$BUILD/fontmaker" --font "$DEJAVU/DejaVuSans-Bold.ttf" --size 24 --outline 2 --page-width 1024 \
  --out "$OUT/font_title.fnt"

cp /usr/share/doc/fonts-dejavu-core/copyright "$OUT/DejaVu-LICENSE.txt"
