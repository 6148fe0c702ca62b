#!/usr/bin/env bash
# The font maker, the particle description tool and the picture comparer
# work from the command line: a font with an outline, Cyrillic and its PNG
# page; particle text to record and back, matching the shipped records;
# pictures told apart with a diff picture, within a tolerance or not; bad
# input refused.
set -euo pipefail
BUILD_DIR="$(cd "$1" && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "media tools: $*"; exit 1; }

"$BUILD_DIR/fontmaker" --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  --size 12 --charset cyrillic --outline 1 --page-width 256 \
  --out "$WORK/small.fnt" >/dev/null
head -n 1 "$WORK/small.fnt" | grep -qx '\[HGEFONT\]' || fail "no font header"
grep -qx 'Bitmap=small.png' "$WORK/small.fnt" || fail "no bitmap line"
grep -q '^Char="A",' "$WORK/small.fnt" || fail "no A"
grep -q '^Char=0416,' "$WORK/small.fnt" || fail "no Cyrillic Zhe"
grep -q '^Char=00E9,' "$WORK/small.fnt" && fail "Latin-1 not asked for"
head -c 8 "$WORK/small.png" | grep -q PNG || fail "page is not a PNG"
if "$BUILD_DIR/fontmaker" --font /nonexistent.ttf --size 12 \
     --out "$WORK/x.fnt" 2>/dev/null; then
  fail "missing TrueType file accepted"
fi

for name in sparks glow; do
  "$BUILD_DIR/psi_tool" to-binary "assets/particles/$name.txt" "$WORK/$name.psi"
  cmp -s "$WORK/$name.psi" "assets/particles/$name.psi" ||
    fail "$name.psi differs from its text"
  "$BUILD_DIR/psi_tool" to-text "$WORK/$name.psi" "$WORK/$name.txt"
  "$BUILD_DIR/psi_tool" to-binary "$WORK/$name.txt" "$WORK/$name.again.psi"
  cmp -s "$WORK/$name.psi" "$WORK/$name.again.psi" || fail "$name round trip"
done
head -c 100 assets/particles/sparks.psi > "$WORK/short.psi"
if "$BUILD_DIR/psi_tool" to-text "$WORK/short.psi" 2>"$WORK/err"; then
  fail "short record accepted"
fi
grep -q "holds 100 bytes" "$WORK/err" || fail "short record not explained"
printf 'emission = 10\nspeeed_min = 1\n' > "$WORK/typo.txt"
if "$BUILD_DIR/psi_tool" to-binary "$WORK/typo.txt" "$WORK/typo.psi" 2>"$WORK/err"; then
  fail "unknown field accepted"
fi
grep -q 'line 2: unknown field "speeed_min"' "$WORK/err" || fail "typo not named"
P=assets/data/pictures
"$BUILD_DIR/imgdiff" "$P/main_background.png" "$P/main_background.png" \
  >"$WORK/out" || fail "a picture differs from itself"
grep -q "^0 of 786432 pixels differ by more than 0, max channel difference 0" \
  "$WORK/out" || fail "equal pictures not reported"
if "$BUILD_DIR/imgdiff" "$P/main_background.png" "$P/study_background.png" \
     --tolerance 4 --max-share 0.5 --diff "$WORK/diff.png" >"$WORK/out"; then
  fail "different pictures match"
fi
grep -q "NO MATCH" "$WORK/out" || fail "no match not reported"
head -c 8 "$WORK/diff.png" | grep -q PNG || fail "no diff picture"
"$BUILD_DIR/imgdiff" "$P/main_background.png" "$P/study_background.png" \
  --tolerance 255 >/dev/null || fail "tolerance 255 not honoured"
"$BUILD_DIR/imgdiff" "$P/main_background.png" "$P/study_background.png" \
  --max-share 1 >/dev/null || fail "share 1 not honoured"
status=0
"$BUILD_DIR/imgdiff" "$P/main_background.png" assets/pictures/cursor_brass.png \
  >/dev/null || status=$?
[ "$status" = 2 ] || fail "pictures of different sizes: status $status"
status=0
"$BUILD_DIR/imgdiff" "$P/main_background.png" "$P/main_background.png" \
  --tolerance 256 2>/dev/null || status=$?
[ "$status" = 2 ] || fail "bad tolerance accepted"
echo "media tools: ok"
