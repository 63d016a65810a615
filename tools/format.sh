#!/usr/bin/env bash
# Formats the C++ sources by .clang-format: bash tools/format.sh rewrites them in place;
# bash tools/format.sh --check changes nothing and fails when a file is not formatted (the test command's
# check). Files are the tracked and new (not ignored) .h and .cpp files of the source folders.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- src sim tests sandbox bench fuzz |
  grep -E '\.(h|cpp)$' | while read -r f; do [[ -f $f ]] && echo "$f"; done)
[[ ${#files[@]} -gt 0 ]] || { echo "format: no sources"; exit 0; }
if [[ ${1:-} == --check ]]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files formatted as .clang-format says"
else
  clang-format -i "${files[@]}"
  echo "format: ${#files[@]} files formatted"
fi
