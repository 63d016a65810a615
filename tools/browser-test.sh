#!/usr/bin/env bash
# The playground page in headless Chromium (Debian's chromium, driven by puppeteer-core from
# web/package-lock.json: no browser is downloaded). Expects build/wasm built and the native session
# outputs of tools/check-wasm-sessions.sh, whose documents the page's must equal.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/tools/web-packages.sh"
NODE_PATH=$root/web/node_modules node "$root/web/browser-test.js" "$root/build/wasm/playground" \
  "$root/build/wasm/session-check/native" "$root/build/wasm/browser-test"
