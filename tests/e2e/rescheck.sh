#!/usr/bin/env bash
# The resource-script checker passes the demo's scripts and reports every
# kind of mistake in a broken one, with a failing exit status.
set -euo pipefail
BUILD_DIR="$(cd "$1" && pwd)"
fail() { echo "rescheck: $*"; exit 1; }

"$BUILD_DIR/rescheck" assets/data/res/static.res assets/data/res/dynamic.res ||
  fail "the demo's resource scripts have problems"

out="$("$BUILD_DIR/rescheck" tests/data/resources/broken.res)" &&
  fail "a broken script passed"
expect() {
  grep -qxF "$1" <<<"$out" || { echo "$out"; fail "missing line: $1"; }
}
S=tests/data/resources/broken.res
expect "$S, line 6: Resource 'chair' of the same type already has been defined."
expect "$S, line 8: Unsupported resource parameter 'fps'."
expect "$S: Texture 'gone': file 'tests/data/resources/no_such.png' not found."
expect "$S: Sprite 'ghost': texture 'nothing' is neither declared nor a file."
expect "$S: Particle 'smoke': sprite 'ghost2' is not declared."
[ "$(wc -l <<<"$out")" -eq 5 ] || { echo "$out"; fail "unexpected lines"; }

"$BUILD_DIR/rescheck" tests/data/resources/good.res >/dev/null ||
  fail "a good script failed"
out="$("$BUILD_DIR/rescheck" no/such/script.res)" && fail "missing script passed"
grep -qxF "Script 'no/such/script.res' not found." <<<"$out" ||
  fail "missing script not named"
echo "rescheck: ok"
