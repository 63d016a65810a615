#!/usr/bin/env bash
# Formats the C++ sources by .clang-format: bash tools/format.sh rewrites them in place;
# bash tools/format.sh --check changes nothing and fails when a file is not formatted (the test command's
# check). Files are the tracked and new (not ignored) .h and .cpp files of the source folders (web/ included).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
mapfile -t files < <(source_files '\.(h|cpp)$' src sim tests sandbox bench fuzz web)
[[ ${#files[@]} -gt 0 ]] || { echo "format: no sources"; exit 0; }
if [[ ${1:-} == --check ]]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files formatted as .clang-format says"
else
  clang-format -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
fi
