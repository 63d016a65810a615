#!/usr/bin/env bash
# The sandbox sessions replayed by the WebAssembly build under Node must write the same OBJ and SVG files,
# byte for byte, as the native build. One module instance (one Node process) per session: the plug-in is
# linked in statically and never unloads.
# Usage: tools/check-wasm-sessions.sh [NATIVE_SANDBOX] [WASM_SANDBOX_JS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
native=${1:-$root/build/native/orvinel-sandbox}
wasm=${2:-$root/build/wasm/orvinel-sandbox.js}
out=$root/build/wasm/session-check
rm -rf "$out"
mkdir -p "$out/native" "$out/wasm"
sessions=("$root"/sandbox/sessions/*.txt)
"$native" --out "$out/native" "${sessions[@]}" >"$out/native.log"
for session in "${sessions[@]}"; do
  # Node 20's fetch would make the loader read the .wasm over the network.
  node --no-experimental-fetch "$wasm" --out "$out/wasm" "$session" >>"$out/wasm.log"
done
failed=0
compared=0
for file in $(cd "$out/native" && find . -name '*.obj' -o -name '*.svg' | sort); do
  compared=$((compared + 1))
  if ! cmp -s "$out/native/$file" "$out/wasm/$file"; then
    echo "check-wasm-sessions: $file differs (native and wasm in $out)" >&2
    failed=1
  fi
done
wasm_count=$(cd "$out/wasm" && find . -name '*.obj' -o -name '*.svg' | wc -l)
if [[ $compared -eq 0 || $wasm_count -ne $compared ]]; then
  echo "check-wasm-sessions: $compared native files, $wasm_count wasm files" >&2
  failed=1
fi
[[ $failed -eq 0 ]] && echo "check-wasm-sessions: ${#sessions[@]} sessions, $compared OBJ and SVG files the same"
exit $failed
