#!/usr/bin/env bash
# The sandbox checks of the test command, each on the sessions of sandbox/sessions:
#   tools/sandbox-check.sh replay OUT PROGRAM [ARGS...]   replays every session into OUT (emptied first);
#                                                         PROGRAM may be "bash tools/wine.sh sandbox.exe"
#   tools/sandbox-check.sh pages OUT                      the pages in OUT show in headless Chromium
#   tools/sandbox-check.sh png OUT PROGRAM [ARGS...]      --png makes the PNG pictures of one session
#   tools/sandbox-check.sh same-pictures OUT PROGRAM [ARGS...]  two runs of every session (two processes,
#                                                         other addresses) write the same files, pictures too
#   tools/sandbox-check.sh same-documents NATIVE WINDOWS  both runs wrote the same OBJ documents (skipped,
#                                                         exit 77, while NATIVE has not been written)
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
shown=draw-mirror-turned  # the session whose page is also screenshot, and whose pictures --png makes
sessions=(sandbox/sessions/*.txt)
[[ -e ${sessions[0]} ]] || { echo "sandbox: no sessions"; exit 0; }

command=$1
out=$2
shift 2
case $command in
  replay)
    rm -rf "$out"
    "$@" --out "$out" "${sessions[@]}"
    ;;
  pages)
    python3 tools/check-pages.py "$out" sandbox/sessions "$shown"
    ;;
  png)
    rm -rf "$out"
    "$@" --png --out "$out" "sandbox/sessions/$shown.txt" >/dev/null || exit 1
    [[ -s $out/$shown/placed-persp.png ]] || { echo "sandbox: --png made no PNG"; exit 1; }
    echo "sandbox: --png made the pictures of $shown"
    ;;
  same-pictures)
    rm -rf "$out"
    for run in 1 2; do
      "$@" --png --out "$out/$run" "${sessions[@]}" >/dev/null || exit 1
    done
    count=$(find "$out/1" -type f | wc -l)
    diff -r -q "$out/1" "$out/2" || { echo "sandbox: two runs of the sessions wrote different files"; exit 1; }
    [[ $count -gt 0 ]] || { echo "sandbox: the runs wrote nothing"; exit 1; }
    echo "sandbox: two runs of the ${#sessions[@]} sessions wrote the same $count files"
    ;;
  same-documents)
    windows=$1
    [[ -d $out ]] || { echo "sandbox: no native output in $out to compare with; run the native tests first"; exit 77; }
    rc=0
    for session in "${sessions[@]}"; do
      name=$(basename "$session" .txt)
      if ! cmp -s "$out/$name/$name.obj" "$windows/$name/$name.obj"; then
        echo "sandbox: $name.obj differs between $out and $windows"
        rc=1
      fi
    done
    [[ $rc -eq 0 ]] && echo "sandbox: the ${#sessions[@]} documents are the same in $out and $windows"
    exit "$rc"
    ;;
  *)
    echo "usage: tools/sandbox-check.sh replay|pages|png|same-pictures|same-documents ..." >&2
    exit 2
    ;;
esac
