#!/usr/bin/env bash
# The per-event benchmark table (bench/, docs/performance.md): builds the native release preset and runs
# orvinel_bench, passing the arguments on (--sizes, --strokes, --plugin, --lean-only, --smoke). With
# --windows first, the Windows build runs the same program under Wine instead; with --browser first, the
# playground's benchmark runs in headless Chromium (web/bench.js).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=${ORVINEL_JOBS:-$(nproc)}
preset=native-release
if [[ ${1:-} == --browser ]]; then
  # The playground in headless Chromium (web/bench.js): optional argument, the grid's vertex count.
  shift
  bash tools/web-packages.sh
  cmake --preset wasm >/dev/null
  cmake --build --preset wasm -j "$jobs" >/dev/null
  NODE_PATH=$root/web/node_modules exec node web/bench.js build/wasm/playground "$@"
fi
if [[ ${1:-} == --windows ]]; then
  shift
  preset=windows
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs" --target orvinel orvinel_bench >/dev/null
if [[ $preset == windows ]]; then
  exec bash tools/wine.sh build/windows/orvinel_bench.exe "$@"
fi
exec build/native-release/orvinel_bench "$@"
