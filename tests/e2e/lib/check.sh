# Shared by the end-to-end scripts: numbered pass/fail reporting.
# Source it, call `check DESCRIPTION COMMAND...` for every expectation, and
# end with `check_summary`, which fails the script when any check failed.
passes=0
failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then
    echo "ok: $1"; passes=$((passes + 1))
  else
    echo "FAILED: $1"; failures=$((failures + 1))
  fi
}
check_summary() {
  echo "$passes passed, $failures failed"
  test "$failures" = 0
}
