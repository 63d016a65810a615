#!/usr/bin/env bash
# The sandbox sessions replayed by the WebAssembly build under Node must write the same OBJ and SVG files,
# byte for byte, as the native build's replay of them (its sandbox-sessions check). One module instance (one
# Node process) per session: the plug-in is linked in statically and never unloads.
# Usage: tools/check-wasm-sessions.sh NATIVE_OUT WASM_SANDBOX_JS OUT
# Skipped (exit 77) while NATIVE_OUT has not been written.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=$1 wasm=$2 out=$3
[[ -d $native ]] || { echo "check-wasm-sessions: no native output in $native; run the native tests first"; exit 77; }
sessions=("$root"/sandbox/sessions/*.txt)
rm -rf "$out" && mkdir -p "$out" || exit 1
failed=0
for session in "${sessions[@]}"; do
  name=$(basename "$session" .txt)
  [[ -f $native/$name/$name.obj ]] || { echo "check-wasm-sessions: $native has no $name/$name.obj" >&2; failed=1; }
  # Node 20's fetch would make the loader read the .wasm over the network.
  node --no-experimental-fetch "$wasm" --out "$out" "$session" >>"$out/wasm.log" ||
    { echo "check-wasm-sessions: $name failed under Node (see $out/wasm.log)" >&2; failed=1; }
done
compared=0
for file in $(cd "$native" && find . -name '*.obj' -o -name '*.svg' | sort); do
  compared=$((compared + 1))
  if ! cmp -s "$native/$file" "$out/$file"; then
    echo "check-wasm-sessions: $file differs ($native and $out)" >&2
    failed=1
  fi
done
wasm_count=$(cd "$out" && find . -name '*.obj' -o -name '*.svg' | wc -l)
if [[ $compared -eq 0 || $wasm_count -ne $compared ]]; then
  echo "check-wasm-sessions: $compared native files, $wasm_count wasm files" >&2
  failed=1
fi
[[ $failed -eq 0 ]] && echo "check-wasm-sessions: ${#sessions[@]} sessions, $compared OBJ and SVG files the same"
exit $failed
