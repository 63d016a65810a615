#!/usr/bin/env bash
# The main job: builds both Orvinel.dll (32-bit and 64-bit), their release packages, the playground and its
# zip, and the native build, then replays the sandbox sessions (or, while there is no sandbox, runs the
# plug-in walk-through tests).
# ORVINEL_JOBS sets the number of parallel build jobs (default: all cores; tools/env.sh).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

bash tools/setup.sh

for preset in windows windows64; do
  build_preset "$preset"
  echo "plug-in: $root/build/$preset/Orvinel.dll (debug file: $root/build/$preset/Orvinel.dll.debug)"
  package=$(bash tools/package.sh "build/$preset" | tail -n 1)
  echo "package: $package (symbols: ${package%.zip}-symbols.zip, checksums: $(dirname "$package")/SHA256SUMS.txt)"
done

build_preset wasm
echo "playground: $(bash tools/playground.sh --package) (serve it: bash tools/playground.sh)"

build_preset native

sandbox=build/native/orvinel-sandbox
shopt -s nullglob
sessions=(sandbox/sessions/*.txt)
if [[ -x $sandbox && ${#sessions[@]} -gt 0 ]]; then
  exec "$sandbox" --out build/native/sandbox-out "${sessions[@]}"
fi

tests=build/native/orvinel_tests
if [[ -x $tests ]] && "$tests" --gtest_list_tests --gtest_filter='*Walkthrough*' | grep -q '^  '; then
  exec "$tests" --gtest_filter='*Walkthrough*'
fi
echo "run: no sandbox sessions and no walk-through tests yet"
