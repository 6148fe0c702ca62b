# Shared by the end-to-end scripts that check whole screenshots against
# reference pictures, tests/e2e/expected/<script name>/<name>.png. Source it
# after demo_game.sh (which sets BUILD and REPO).
#
# expect_shot SHOT NAME [TOLERANCE [MAX_SHARE]]: the screenshot SHOT matches
# the reference NAME when no pixel has a channel off by more than TOLERANCE
# (0 to 255, default 0), except at most the share MAX_SHARE (0 to 1, default
# 0) of the pixels. Opaque drawing is compared exactly; blended drawing
# (fades, translucent pictures, text edges) with a small stated tolerance.
# A mismatch prints the figures and leaves a diff picture (differing pixels
# red) in $BUILD/e2e_diff/<script name>/NAME.png.
#
# UPDATE_EXPECTED=1 bash tests/e2e/<script>.sh build writes the screenshots
# as the new references instead of comparing; look at them before
# committing.
SHOTS_TEST="$(basename "$0" .sh)"
EXPECTED_DIR="$REPO/tests/e2e/expected/$SHOTS_TEST"
expect_shot() {  # expect_shot SHOT NAME [TOLERANCE [MAX_SHARE]]
  local shot="$1" name="$2" tolerance="${3:-0}" share="${4:-0}"
  local reference="$EXPECTED_DIR/$name.png"
  if [ ! -s "$shot" ]; then
    echo "  no screenshot $shot"
    return 1
  fi
  if [ "${UPDATE_EXPECTED:-}" = 1 ]; then
    mkdir -p "$EXPECTED_DIR"
    cp "$shot" "$reference"
    echo "  wrote $reference"
    return 0
  fi
  if [ ! -f "$reference" ]; then
    echo "  no reference $reference (UPDATE_EXPECTED=1 writes it)"
    return 1
  fi
  local diff_dir="$BUILD/e2e_diff/$SHOTS_TEST"
  mkdir -p "$diff_dir"
  rm -f "$diff_dir/$name.png"
  local report status=0
  report="$("$BUILD/imgdiff" "$shot" "$reference" --tolerance "$tolerance" \
    --max-share "$share" --diff "$diff_dir/$name.png")" || status=$?
  echo "  $name: $report"
  [ "$status" -ne 0 ] && [ -f "$diff_dir/$name.png" ] &&
    echo "  diff picture: $diff_dir/$name.png"
  return "$status"
}
