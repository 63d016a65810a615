#!/usr/bin/env bash
# Builds the playground (preset wasm) and serves it on 127.0.0.1, printing its address; or, with
# --package, writes the release's Orvinel-<version>-playground.zip of its static files (reproducible, with
# SHA256SUMS.txt beside it) and prints its path.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
# The build's output goes to stderr: with --package, stdout is the zip's path alone.
build_preset wasm >&2
folder=build/wasm/playground
if [[ ${1:-} == --package ]]; then
  version=$(sed -n 's/^project(Orvinel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
  zip=$root/build/wasm/Orvinel-$version-playground.zip
  stage=build/wasm/zip-stage
  rm -rf "$zip" "$stage" && mkdir -p "$stage/Orvinel-$version-playground"
  cp -r "$folder"/. "$stage/Orvinel-$version-playground/"
  reproducible_zip "$stage" "$zip"
  rm -rf "$stage"
  (cd "$(dirname "$zip")" && sha256sum "$(basename "$zip")" >SHA256SUMS.txt)
  echo "$zip"
  exit 0
fi
exec node web/serve.js "$folder" "${ORVINEL_PLAYGROUND_PORT:-8022}"
