#!/usr/bin/env bash
# clang-tidy over the plug-in's and the simulated host's sources: bash tools/tidy.sh [BUILD FOLDER]
# Takes the compile commands of a native build (default build/native); one clang-tidy process per file,
# ORVINEL_JOBS at once (tools/env.sh). Fails on any finding.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root" || exit 1
build=$(realpath "${1:-build/native}")
db=$build/tidy
mkdir -p "$db"
# clang does not know GCC's -fno-gnu-unique.
sed 's/ -fno-gnu-unique//g' "$build/compile_commands.json" >"$db/compile_commands.json" || exit 1
mapfile -t files < <(source_files '\.cpp$' src sim)
[[ ${#files[@]} -gt 0 ]] || { echo "tidy: no sources"; exit 0; }
# Each process prints its findings in one piece, without the counts of suppressed warnings.
# shellcheck disable=SC2016
printf '%s\n' "${files[@]}" | xargs -P "$ORVINEL_JOBS" -n 1 bash -c \
  'out=$(clang-tidy -p "$0" --quiet "$1" 2>&1); rc=$?
   grep -v -E "^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$" <<<"$out"; exit $rc' "$db" || exit 1
echo "tidy: ${#files[@]} files clean"
