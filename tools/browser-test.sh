#!/usr/bin/env bash
# The playground page in headless Chromium (Debian's chromium, driven by puppeteer-core from
# web/package-lock.json, installed by tools/web-packages.sh: no browser is downloaded). The page's documents
# must equal the native sandbox's of the same sessions.
# Usage: tools/browser-test.sh PLAYGROUND NATIVE_OUT OUT
#        tools/browser-test.sh --random PLAYGROUND OUT [SEED] [GESTURES]   (web/random-session-test.js)
# Skipped (exit 77) while NATIVE_OUT has not been written.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ $1 == --random ]]; then
  shift
  NODE_PATH=$root/web/node_modules exec node "$root/web/random-session-test.js" "$@"
fi
playground=$1 native=$2 out=$3
[[ -d $native ]] || { echo "browser-test: no native output in $native; run the native tests first"; exit 77; }
NODE_PATH=$root/web/node_modules node "$root/web/browser-test.js" "$playground" "$native" "$out"
