#!/usr/bin/env bash
# The per-event benchmark table (bench/, docs/performance.md): builds the native release preset and runs
# orvinel_bench, passing the arguments on (--sizes, --strokes, --plugin, --lean-only, --smoke). With
# --windows first, the Windows build runs the same program under Wine instead.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
preset=native-release
if [[ ${1:-} == --windows ]]; then
  shift
  preset=windows
fi
build_preset "$preset" orvinel orvinel_bench >/dev/null
if [[ $preset == windows ]]; then
  exec bash tools/wine.sh build/windows/orvinel_bench.exe "$@"
fi
exec build/native-release/orvinel_bench "$@"
