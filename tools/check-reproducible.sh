#!/usr/bin/env bash
# Checks that a build gives the same bytes from another clone: tools/check-reproducible.sh [build/PRESET]
# Copies the sources (the tracked and new files, as a clone of this commit with these changes would hold
# them) into a second folder, build/PRESET-again/source (another path), builds the preset there at another
# time and requires the same bytes as the given build:
#   windows, windows64: Orvinel.dll and Orvinel.dll.debug, both zips of tools/package.sh and SHA256SUMS.txt
#                       (the given build's package is made first: fixture package)
#   wasm:               every file of the playground (the page's .wasm and .js, its static files, lessons)
# Both sides' zip entries carry the commit's date (tools/env.sh, source_date).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
first=$(realpath "${1:-build/windows}")
preset=$(basename "$first")
again=$root/build/$preset-again
SOURCE_DATE_EPOCH=$(source_date)
export SOURCE_DATE_EPOCH

rm -rf "$again"
mkdir -p "$again/source" "$root/build/logs"
source_files '.' . | grep -v '^build/' | tar -cf - -T - | tar -xf - -C "$again/source"
second=$again/source/build/$preset
log=$root/build/logs/$preset-again
case $preset in
  windows*) targets=(orvinel orvinel_package_documents) ;;
  wasm) targets=(orvinel-playground) ;;
  *) echo "check-reproducible: no reproducibility check for preset $preset" >&2; exit 2 ;;
esac
(cd "$again/source" && cmake --preset "$preset") >"$log-configure.log" 2>&1 || { cat "$log-configure.log"; exit 1; }
build_args=()
for target in "${targets[@]}"; do build_args+=(--target "$target"); done
# Through the build preset: it carries the preset's environment (the wasm build's Node path).
(cd "$again/source" && cmake --build --preset "$preset" "${build_args[@]}") >"$log-build.log" 2>&1 ||
  { cat "$log-build.log"; exit 1; }

case $preset in
  windows*)
    bash "$again/source/tools/package.sh" "$second" >/dev/null
    name=$(sed -n 's/^ORVINEL_PACKAGE_NAME:INTERNAL=//p' "$first/CMakeCache.txt")
    files=(Orvinel.dll Orvinel.dll.debug "$name.zip" "$name-symbols.zip" SHA256SUMS.txt)
    ;;
  wasm)
    mapfile -t files < <(cd "$first" && find playground -type f | LC_ALL=C sort)
    ;;
esac

problems=0
for f in "${files[@]}"; do
  if ! cmp "$first/$f" "$second/$f"; then
    echo "check-reproducible: $f differs between $first and $second" >&2
    problems=1
  fi
done
[[ $problems -eq 0 ]] || exit 1
rm -rf "$again"
echo "check-reproducible: ${#files[@]} files are the same bytes from $first and $second (${files[*]:0:5})"
