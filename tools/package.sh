#!/usr/bin/env bash
# Makes the release package from the Windows build: tools/package.sh [BUILD FOLDER]
# CPack writes Orvinel-<version>-win32.zip (Orvinel.dll, CHANGELOG.md, docs/user-guide.md and its pictures)
# into the build folder; the last line printed is the package's path.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ -n $version ]] || { echo "package: no project version in $build/CMakeCache.txt" >&2; exit 1; }
zip=$build/Orvinel-$version-win32.zip
rm -f "$zip"
(cd "$build" && cpack -G ZIP --config CPackConfig.cmake >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log" >&2; exit 1; }
[[ -f $zip ]] || { echo "package: cpack did not write $zip" >&2; exit 1; }
echo "$zip"
