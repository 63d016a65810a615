#!/usr/bin/env bash
# Runs a GoogleTest program under Wine: tools/wine-test.sh PROGRAM.exe [GTEST ARGS...]
# Fails when the program fails, reports a failed test, or ran no test. The output is kept in
# PROGRAM.log beside the program.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$(realpath "$1")
shift
log=${exe%.exe}.log

GTEST_COLOR=no bash "$root/tools/wine.sh" "$exe" "$@" 2>&1 | tr -d '\r' | tee "$log"
rc=${PIPESTATUS[0]}

passed=$(sed -n 's/^\[  PASSED  \] \([0-9][0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/^\[  FAILED  \] \([0-9][0-9]*\) tests\{0,1\}, listed below.*/\1/p' "$log" | tail -n 1)
skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9][0-9]*\) tests\{0,1\}, listed below.*/\1/p' "$log" | tail -n 1)
passed=${passed:-0}
failed=${failed:-0}
skipped=${skipped:-0}

echo "Windows suite: $passed tests passed, $failed tests failed, $skipped tests skipped under Wine (exit code $rc)"
if [[ $rc -ne 0 || $failed -ne 0 || $passed -eq 0 ]]; then
  [[ $passed -eq 0 && $rc -eq 0 ]] && echo "Windows suite: no test ran" >&2
  exit 1
fi
