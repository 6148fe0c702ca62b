#!/usr/bin/env bash
# Renders the wide-screen side decoration (config.ini
# wide_screen_decor_data/texture_path): a walnut panel with turning-gear
# marquetry and a brass rail along its right edge, the edge that meets the
# picture (the game mirrors it for the right bar). Drawn here as SVG and
# rendered with rsvg-convert (Debian librsvg2-bin), so it carries no
# third-party licence. Run from the repository root; the PNG is committed.
set -euo pipefail
OUT=assets/pictures/wide_decor.png
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing (tools/setup.sh)"; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

gear() { # cx cy radius teeth
  awk -v cx="$1" -v cy="$2" -v r="$3" -v n="$4" 'BEGIN {
    printf "<g transform=\"translate(%d %d)\" fill=\"#6b4420\" opacity=\"0.55\">\n", cx, cy;
    printf "<circle r=\"%d\"/>\n", r;
    w = 3.14159265 * r / n;
    for (k = 0; k < n; ++k)
      printf "<rect x=\"%.1f\" y=\"%d\" width=\"%.1f\" height=\"14\" rx=\"2\" transform=\"rotate(%.2f)\"/>\n",
             -w / 2, -r - 10, w, k * 360 / n;
    printf "<circle r=\"%d\" fill=\"#2a170a\"/>\n</g>\n", r * 0.45 }'
}

{
  cat <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="768" viewBox="0 0 256 768">
<defs>
  <linearGradient id="wood" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#1a0e06"/>
    <stop offset="0.7" stop-color="#3a2210"/>
    <stop offset="1" stop-color="#4a2c14"/>
  </linearGradient>
  <linearGradient id="brass" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#7a4f17"/>
    <stop offset="0.5" stop-color="#f3d27a"/>
    <stop offset="1" stop-color="#8a5f22"/>
  </linearGradient>
</defs>
<rect width="256" height="768" fill="url(#wood)"/>
SVG
  gear 150 130 70 18
  gear 70 300 45 12
  gear 160 470 90 22
  gear 80 660 55 14
  cat <<'SVG'
<rect x="200" y="40" width="6" height="688" fill="#2a170a" opacity="0.6"/>
<rect x="236" width="14" height="768" fill="url(#brass)"/>
<rect x="250" width="6" height="768" fill="#1a0e06"/>
</svg>
SVG
} > "$WORK/decor.svg"
rsvg-convert "$WORK/decor.svg" -o "$OUT"
echo "$OUT"
