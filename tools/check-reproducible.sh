#!/usr/bin/env bash
# Checks that Orvinel.dll is reproducible: tools/check-reproducible.sh [build/PRESET]
# Builds the module of the preset named by the build folder (build/windows, build/windows64) once more
# from the same sources in a second, fresh folder build/PRESET-again (another path, another time) and
# requires the same bytes for Orvinel.dll and Orvinel.dll.debug as in the given build.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
first=$(realpath "${1:-build/windows}")
preset=$(basename "$first")
second=$root/build/$preset-again

rm -rf "$second"
mkdir -p "$root/build/logs"
log=$root/build/logs/$preset-again
cmake --preset "$preset" -B "$second" >"$log-configure.log" 2>&1 || { cat "$log-configure.log"; exit 1; }
cmake --build "$second" --target orvinel >"$log-build.log" 2>&1 || { cat "$log-build.log"; exit 1; }

problems=0
for f in Orvinel.dll Orvinel.dll.debug; do
  if ! cmp "$first/$f" "$second/$f"; then
    echo "check-reproducible: $f differs between $first and $second" >&2
    problems=1
  fi
done
[[ $problems -eq 0 ]] || exit 1
echo "check-reproducible: Orvinel.dll and Orvinel.dll.debug are the same bytes from $first and $second"
