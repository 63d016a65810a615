#!/usr/bin/env bash
# Checks that Orvinel.dll is reproducible: tools/check-reproducible.sh [BUILD FOLDER]
# Builds the module once more from the same sources in a second, fresh folder (another path, another
# time) and requires the same bytes for Orvinel.dll and Orvinel.dll.debug as in the given build.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
first=$(realpath "${1:-build/windows}")
second=$root/build/windows-again

rm -rf "$second"
mkdir -p "$root/build/logs"
cmake --preset windows -B "$second" >"$root/build/logs/configure-windows-again.log" 2>&1 ||
  { cat "$root/build/logs/configure-windows-again.log"; exit 1; }
cmake --build "$second" --target orvinel >"$root/build/logs/build-windows-again.log" 2>&1 ||
  { cat "$root/build/logs/build-windows-again.log"; exit 1; }

problems=0
for f in Orvinel.dll Orvinel.dll.debug; do
  if ! cmp "$first/$f" "$second/$f"; then
    echo "check-reproducible: $f differs between $first and $second" >&2
    problems=1
  fi
done
[[ $problems -eq 0 ]] || exit 1
echo "check-reproducible: Orvinel.dll and Orvinel.dll.debug are the same bytes from $first and $second"
