#!/usr/bin/env bash
# Builds the tests of a preset and runs the GoogleTest cases that FILTER names, and only those:
#   tools/t.sh FILTER [PRESET]      e.g. tools/t.sh 'MovePick.*'  or  tools/t.sh 'Version.*' windows
# PRESET is native (the default), native-release, windows, windows-cdecl or windows64; the Windows ones run
# the filter under Wine (tools/wine.sh --gtest). The scratch folder is emptied first, as CTest's fixture
# does. Fails when the build fails, a case fails, or FILTER names no case.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
[[ $# -ge 1 ]] || { echo "usage: tools/t.sh FILTER [PRESET]" >&2; exit 2; }
filter=$1
preset=${2:-native}
build_preset "$preset" orvinel orvinel_tests
cd "$root"
build=build/$preset
rm -rf "$build/test-tmp" && mkdir -p "$build/test-tmp"
case $preset in
  windows*)
    exec bash tools/wine.sh --gtest "$build/orvinel_tests.exe" --gtest_filter="$filter"
    ;;
  *)
    listed=$("$build/orvinel_tests" --gtest_list_tests --gtest_filter="$filter" | grep -c '^  ' || true)
    [[ $listed -gt 0 ]] || { echo "t: no test matches $filter" >&2; exit 1; }
    cd "$build" && exec ./orvinel_tests --gtest_filter="$filter"
    ;;
esac
