#!/usr/bin/env bash
# Makes the release packages of a Windows build: tools/package.sh [BUILD FOLDER]
# From build/windows: Orvinel-<version>-win32.zip (README.txt, LICENSE.txt, the stripped Orvinel.dll,
# user-guide.html and its pictures, CHANGELOG.txt: what `cmake --install` installs) and
# Orvinel-<version>-win32-symbols.zip (Orvinel.dll.debug, the module's debug information and symbols); from
# build/windows64 the same as -win64. Both are reproducible (tools/env.sh, reproducible_zip); SHA256SUMS.txt
# beside them lists their checksums. The last line printed is the package's path.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
build=$(realpath "${1:-$root/build/windows}")

name=$(sed -n 's/^ORVINEL_PACKAGE_NAME:INTERNAL=//p' "$build/CMakeCache.txt")
[[ -n $name ]] || { echo "package: no package name in $build/CMakeCache.txt (not a Windows build?)" >&2; exit 1; }
stage=$build/package-stage
rm -rf "$stage" && mkdir -p "$stage/package" "$stage/symbols/$name-symbols"
cmake --install "$build" --prefix "$stage/package/$name" >"$build/package-install.log" 2>&1 ||
  { cat "$build/package-install.log" >&2; exit 1; }
cp "$build/Orvinel.dll.debug" "$stage/symbols/$name-symbols/"
reproducible_zip "$stage/package" "$build/$name.zip"
reproducible_zip "$stage/symbols" "$build/$name-symbols.zip"
rm -rf "$stage"
(cd "$build" && sha256sum "$name.zip" "$name-symbols.zip" >SHA256SUMS.txt)
echo "$build/$name.zip"
