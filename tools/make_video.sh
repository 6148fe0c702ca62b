#!/usr/bin/env bash
# Makes the demo's intro video and the video test clips with ffmpeg's Theora
# encoder. Every picture is generated here (SVG frames drawn by this script
# and rendered with rsvg-convert, or ffmpeg's own expression source), so the
# files carry no third-party licence. The title uses DejaVu Serif
# (fonts-dejavu-core); its licence is copied beside the intro.
#   bash tools/make_video.sh [BUILD_DIR]
# BUILD_DIR holds the theora_header tool (built when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
for tool in ffmpeg rsvg-convert awk; do
  command -v "$tool" >/dev/null || { echo "$tool missing (tools/setup.sh)"; exit 1; }
done
case "$(ffmpeg -hide_banner -encoders 2>/dev/null)" in
  *libtheora*) ;;
  *) echo "ffmpeg lacks the libtheora encoder"; exit 1 ;;
esac
if [ ! -x "$BUILD/theora_header" ]; then
  cmake -S . -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target theora_header -j2
fi

# bitexact: no encoder version in the file and fixed stream serial numbers,
# so reruns give the same bytes.
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }
EXACT=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact)

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# ---------------------------------------------------------------------------
# The intro: "The Clockmaker's House". A brass clock face with turning hands
# in front of slowly turning gears on a deep teal wall; the title fades in
# under it. 4 s at 25 fps, 1024 x 768, 4:2:0.
FPS=25
FRAMES=100

gear() { # id radius teeth colour
  local id=$1 r=$2 n=$3 colour=$4
  echo "<g id=\"$id\" fill=\"$colour\">"
  echo "<circle r=\"$r\"/>"
  awk -v r="$r" -v n="$n" 'BEGIN {
    w = 2 * 3.14159265 * r / n / 2;
    for (k = 0; k < n; ++k)
      printf "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"3\" transform=\"rotate(%.2f)\"/>\n",
             -w / 2, -r - 16, w, 22, k * 360 / n }'
  echo "<circle r=\"$((r * 55 / 100))\" fill=\"#0d2222\"/>"
  echo "<circle r=\"$((r * 45 / 100))\" fill=\"none\" stroke=\"$colour\" stroke-width=\"6\"/>"
  echo "</g>"
}

ticks() {
  awk 'BEGIN {
    for (k = 0; k < 60; ++k) {
      big = (k % 5 == 0);
      printf "<rect x=\"%d\" y=\"-196\" width=\"%d\" height=\"%d\" fill=\"#3b230f\" transform=\"rotate(%d)\"/>\n",
             big ? -4 : -1, big ? 8 : 2, big ? 26 : 12, k * 6 }
    split("XII I II III IIII V VI VII VIII IX X XI", roman, " ");
    for (k = 0; k < 12; ++k) {
      a = k * 3.14159265 / 6;
      printf "<text x=\"%.1f\" y=\"%.1f\" font-family=\"DejaVu Serif\" font-weight=\"bold\" font-size=\"26\" fill=\"#3b230f\" text-anchor=\"middle\" dominant-baseline=\"central\">%s</text>\n",
             145 * sin(a), -145 * cos(a), roman[k + 1] }
  }'
}

DEFS="$WORK/defs.svg"
{
  cat <<'EOF'
<defs>
  <radialGradient id="wall" cx="0.5" cy="0.42" r="0.75">
    <stop offset="0" stop-color="#1f4442"/>
    <stop offset="0.6" stop-color="#12292a"/>
    <stop offset="1" stop-color="#060f10"/>
  </radialGradient>
  <radialGradient id="face" cx="0.45" cy="0.4" r="0.7">
    <stop offset="0" stop-color="#fbeecb"/>
    <stop offset="0.7" stop-color="#f0cf86"/>
    <stop offset="1" stop-color="#d9a548"/>
  </radialGradient>
  <linearGradient id="rim" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f3d27a"/>
    <stop offset="0.5" stop-color="#c8952f"/>
    <stop offset="1" stop-color="#7a4f17"/>
  </linearGradient>
  <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#5a3519"/>
    <stop offset="1" stop-color="#2a170a"/>
  </linearGradient>
EOF
  gear gear_big 150 24 "#8a5f22"
  gear gear_small 90 16 "#a8772a"
  echo "<g id=\"ticks\">"
  ticks
  echo "</g>"
  echo "</defs>"
} > "$DEFS"

for ((i = 0; i < FRAMES; ++i)); do
  read -r big small minute hour second fade title <<<"$(awk -v i="$i" -v n="$FRAMES" -v fps="$FPS" 'BEGIN {
    t = i / fps; d = n / fps;
    fade = 1;
    if (t < 0.6) fade = t / 0.6;
    if (t > d - 0.6) fade = (d - t) / 0.6;
    title = (t - 1.0) / 1.0; if (title < 0) title = 0; if (title > 1) title = 1;
    printf "%.2f %.2f %.2f %.2f %d %.3f %.3f\n",
           t * 12, -t * 20, 300 + t * 90, 250 + t * 7.5, int(t * 4) * 6, fade, title }')"
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="1024" height="768" viewBox="0 0 1024 768">'
    cat "$DEFS"
    cat <<EOF
<rect width="1024" height="768" fill="url(#wall)"/>
<rect y="610" width="1024" height="158" fill="url(#floor)"/>
<use xlink:href="#gear_big" transform="translate(250 260) rotate($big)" opacity="0.85"/>
<use xlink:href="#gear_small" transform="translate(790 210) rotate($small)" opacity="0.85"/>
<use xlink:href="#gear_small" transform="translate(800 470) rotate($big) scale(0.7)" opacity="0.7"/>
<circle cx="512" cy="330" r="238" fill="#2a170a" opacity="0.5"/>
<circle cx="512" cy="320" r="230" fill="url(#rim)"/>
<circle cx="512" cy="320" r="208" fill="url(#face)" stroke="#7a4f17" stroke-width="4"/>
<g transform="translate(512 320)">
  <use xlink:href="#ticks"/>
  <path d="M -9 30 L 0 -110 L 9 30 Z" fill="#3b230f" transform="rotate($hour)"/>
  <path d="M -6 36 L 0 -170 L 6 36 Z" fill="#3b230f" transform="rotate($minute)"/>
  <g transform="rotate($second)">
    <rect x="-1.5" y="-185" width="3" height="220" fill="#1d6b66"/>
    <circle cy="-150" r="7" fill="none" stroke="#1d6b66" stroke-width="3"/>
  </g>
  <circle r="14" fill="url(#rim)" stroke="#3b230f" stroke-width="2"/>
</g>
<text x="512" y="680" font-family="DejaVu Serif" font-weight="bold" font-size="52" fill="#f3d27a" stroke="#3b230f" stroke-width="2" text-anchor="middle" opacity="$title">The Clockmaker's House</text>
<rect width="1024" height="768" fill="#000" opacity="$(awk -v f="$fade" 'BEGIN { printf "%.3f", 1 - f }')"/>
</svg>
EOF
  } > "$WORK/frame.svg"
  rsvg-convert --format png --output "$(printf '%s/intro_%03d.png' "$WORK" "$i")" "$WORK/frame.svg"
done

mkdir -p assets/video
ff -framerate "$FPS" -i "$WORK/intro_%03d.png" -pix_fmt yuv420p \
  -c:v libtheora -q:v 6 "${EXACT[@]}" assets/video/intro.ogv
cp /usr/share/doc/fonts-dejavu-core/copyright assets/video/DejaVu-LICENSE.txt
echo "assets/video/intro.ogv"

# ---------------------------------------------------------------------------
# The study's projector film: 3 s of ffmpeg's Game of Life in brass and
# walnut, 8 fps, 256 x 192 (every cell 4 x 4 pixels), looped by the game.
ff -f lavfi -i "life=s=64x48:rate=8:ratio=0.35:seed=7:mold=8:life_color=#f3d27a:death_color=#2a170a:mold_color=#7a4f17" \
  -frames:v 24 -vf "scale=256:192:flags=neighbor" -pix_fmt yuv420p \
  -c:v libtheora -q:v 5 "${EXACT[@]}" assets/video/projector.ogv
echo "assets/video/projector.ogv"

# ---------------------------------------------------------------------------
# Test clips. The source frames are kept as raw RGB (8 frames of rows of
# R, G, B bytes) so tests can compare decoded pixels with them. The pattern:
# a grey ripple moving 2 px right and 1 px up per frame (sharp enough that a
# picture shifted by one pixel shows), over smooth colour gradients that
# survive chroma subsampling.
DATA=tests/data/video
mkdir -p "$DATA"
RIPPLE='50*sin(2*PI*(X+2*N)/12)*cos(2*PI*(Y-N)/10)'
source_frames() { # width height out
  ff -f lavfi -i "nullsrc=s=$1x$2:r=25,format=gbrp,geq=r='128+$RIPPLE+40*sin(2*PI*(X/W+N/8))':g='128+$RIPPLE+40*cos(2*PI*(Y/H+N/8))':b='128+$RIPPLE-40*sin(2*PI*((X+Y)/(W+H)+N/8))'" \
    -frames:v 8 -f rawvideo -pix_fmt rgb24 "$3"
}
encode() { # raw width height pixel_format out
  ff -f rawvideo -pix_fmt rgb24 -s "$2x$3" -r 25 -i "$1" -pix_fmt "$4" \
    -c:v libtheora -q:v 10 "${EXACT[@]}" "$5"
}

source_frames 64 48 "$DATA/frames_64x48.rgb"
# The 33 x 17 clips are 48 x 32 coded frames whose header shows only the
# picture at (5, 7): odd size, odd offsets.
source_frames 48 32 "$DATA/frames_48x32.rgb"
for format in yuv420p yuv422p yuv444p; do
  encode "$DATA/frames_64x48.rgb" 64 48 "$format" "$DATA/clip_64x48_$format.ogv"
  encode "$DATA/frames_48x32.rgb" 48 32 "$format" "$WORK/coded_48x32.ogv"
  "$BUILD/theora_header" "$WORK/coded_48x32.ogv" "$DATA/clip_33x17_$format.ogv" \
    --picture 33 17 5 7
done

# The 64 x 48 picture with a Vorbis sound track: the video must skip it.
ff -f rawvideo -pix_fmt rgb24 -s 64x48 -r 25 -i "$DATA/frames_64x48.rgb" \
  -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=0.32" \
  -pix_fmt yuv420p -c:v libtheora -q:v 10 -c:a libvorbis -ac 1 "${EXACT[@]}" \
  "$DATA/clip_with_sound.ogv"
# A sound-only Ogg file and a Theora stream with headers but no frames.
ff -f lavfi -i "sine=frequency=440:sample_rate=22050:duration=0.2" \
  -c:a libvorbis -ac 1 "${EXACT[@]}" "$DATA/sound_only.ogg"
encode "$DATA/frames_64x48.rgb" 64 48 yuv420p "$WORK/one.ogv"
ff -i "$WORK/one.ogv" -c copy -frames:v 0 "${EXACT[@]}" "$DATA/no_frames.ogv"
# Headers that claim a 65536 x 65536 frame, and a picture of zero size.
"$BUILD/theora_header" "$DATA/no_frames.ogv" "$DATA/huge_frame.ogv" \
  --frame 65536 65536 --picture 65536 65536 0 0
"$BUILD/theora_header" "$DATA/no_frames.ogv" "$DATA/zero_picture.ogv" \
  --picture 0 0 0 0
ls -l "$DATA"
