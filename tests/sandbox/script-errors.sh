#!/usr/bin/env bash
# The sandbox's command line and script errors: script-errors.sh SANDBOX TABLE VERSION
# Each case of TABLE must make the sandbox print its exact message and exit 1; a script that cannot be
# read must leave nothing behind, one that runs ("run:") its document and pages; a "folder:" case gives
# the sandbox a folder case.txt instead of a script;
# --help must print the language and --version VERSION, both exiting 0; an unknown option must exit 2.
set -uo pipefail

sandbox=$(realpath "$1")
table=$(realpath "$2")
expected_version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0 cases=0

fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}

while IFS= read -r row; do
  [[ -z $row || $row == \#* ]] && continue
  cases=$((cases + 1))
  runs=0
  folder=0
  [[ $row == run:\ * ]] && runs=1 && row=${row#run: }
  [[ $row == folder:\ * ]] && folder=1 && row=${row#folder: }
  script=${row%% => *}
  expected=${row#* => }
  rm -rf out case.txt
  if [[ $folder -eq 1 ]]; then
    mkdir case.txt
  else
    printf '%s\n' "${script// ; /$'\n'}" >case.txt
  fi
  output=$("$sandbox" --out out case.txt 2>&1)
  rc=$?
  grep -qxF -- "$expected" <<<"$output" || fail "[$script] printed:"$'\n'"$output"$'\n'"expected: $expected"
  [[ $rc -eq 1 ]] || fail "[$script] exit code $rc, expected 1"
  if [[ $runs -eq 1 ]]; then
    grep -qxF "case: FAILED (0 pictures, case.obj, index.html in out/case)" <<<"$output" ||
      fail "[$script] summary: $(tail -n 3 <<<"$output")"
    [[ -s out/case/case.obj && -s out/case/index.html && -s out/index.html ]] || fail "[$script] files missing"
  else
    [[ ! -e out ]] || fail "[$script] wrote $(find out | tr '\n' ' ')"
  fi
done <"$table"

help=$("$sandbox" --help)
rc=$?
[[ $rc -eq 0 ]] || fail "--help: exit code $rc"
for form in "expect vertex N X Y Z [TOLERANCE]" "click PANE AT [MODS]" "persp: 400 x 300 pixels" \
  "sandbox/sessions/"; do
  grep -qF -- "$form" <<<"$help" || fail "--help does not print '$form'"
done
[[ $(tail -n 2 <<<"$help" | head -n 1) == *orvinel-sandbox\ --out\ *.txt ]] || fail "--help does not end with an example"
rm -rf case.txt
version=$("$sandbox" --version --out version-out case.txt)
rc=$?
[[ $rc -eq 0 && $version == "orvinel-sandbox $expected_version (built with the plug-in Orvinel $expected_version)" ]] || fail "--version: exit code $rc, printed '$version'"
[[ ! -e version-out ]] || fail "--version ran a session"
"$sandbox" --versio case.txt >/dev/null 2>&1
rc=$?
[[ $rc -eq 2 ]] || fail "--versio: exit code $rc, expected 2"
"$sandbox" nosuch.txt >/dev/null 2>&1
[[ ! -e sandbox-out ]] || fail "a missing session file left sandbox-out behind"

echo "script errors: $cases cases, $failed failures"
[[ $cases -gt 0 && $failed -eq 0 ]]
