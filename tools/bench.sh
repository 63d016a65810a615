#!/usr/bin/env bash
# The per-event benchmark table (bench/, docs/performance.md): builds the native release preset and runs
# orvinel_bench, passing the arguments on (--sizes, --strokes, --plugin, --lean-only, --smoke). With
# --windows first, the Windows build runs the same program under Wine instead; with --browser first, the
# playground's benchmark runs in headless Chromium (web/bench.js); with --page first, the same rows run
# natively on the page's module built natively (bench/page, orvinel_page_bench).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
preset=native-release
if [[ ${1:-} == --browser ]]; then
  # The playground in headless Chromium (web/bench.js): optional argument, the grid's vertex count.
  shift
  bash tools/web-packages.sh
  build_preset wasm >/dev/null
  NODE_PATH=$root/web/node_modules exec node web/bench.js build/wasm/playground "$@"
fi
if [[ ${1:-} == --page ]]; then
  # Optional arguments, the grid's vertex count as for --browser, then the panes' width and height.
  shift
  build_preset "$preset" orvinel orvinel_page_bench >/dev/null
  exec build/$preset/orvinel_page_bench "$@"
fi
if [[ ${1:-} == --windows ]]; then
  shift
  preset=windows
fi
build_preset "$preset" orvinel orvinel_bench >/dev/null
if [[ $preset == windows ]]; then
  exec bash tools/wine.sh build/windows/orvinel_bench.exe "$@"
fi
exec build/native-release/orvinel_bench "$@"
