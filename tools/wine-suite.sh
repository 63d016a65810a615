#!/usr/bin/env bash
# Runs a Windows GoogleTest program once under Wine for the tests of its cases:
#   tools/wine-suite.sh PROGRAM.exe RESULTS.xml [FILTER]
# Writes GoogleTest's XML results to RESULTS.xml, from which each case's test reads its result; passes
# when the run is complete (tools/gtest-results.py check), so that a failing case fails only its own test.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=$1
results=$(realpath -m "$2")
filter=${3:-}
# Wine sees the Unix root as drive Z:.
arguments=(--gtest_output="xml:Z:$results")
[[ -n $filter ]] && arguments+=(--gtest_filter="$filter")
rm -f "$results"
bash "$root/tools/wine-test.sh" "$exe" "${arguments[@]}"
python3 "$root/tools/gtest-results.py" check "$results" "$?" "$filter"
