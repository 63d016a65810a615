#!/usr/bin/env bash
# Makes the release package from a Windows build: tools/package.sh [BUILD FOLDER]
# CPack writes Orvinel-<version>-win32.zip from build/windows, Orvinel-<version>-win64.zip from
# build/windows64 (README.txt, LICENSE, Orvinel.dll, user-guide.html and its pictures, CHANGELOG.txt) into
# the build folder; the last line printed is the package's path.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build/windows}")

name=$(sed -n 's/^ORVINEL_PACKAGE_NAME:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -n $name ]] || { echo "package: no package name in $build/CMakeCache.txt (not a Windows build?)" >&2; exit 1; }
zip=$build/$name.zip
rm -f "$zip"
(cd "$build" && cpack -G ZIP --config CPackConfig.cmake >"$build/cpack.log" 2>&1) ||
  { cat "$build/cpack.log" >&2; exit 1; }
[[ -f $zip ]] || { echo "package: cpack did not write $zip" >&2; exit 1; }
echo "$zip"
