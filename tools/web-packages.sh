#!/usr/bin/env bash
# Installs the Node packages of web/ exactly as web/package-lock.json pins them (a no-op once they are
# there). Their install scripts are not run: none is needed, and no browser is downloaded.
set -euo pipefail
web=$(cd "$(dirname "${BASH_SOURCE[0]}")/../web" && pwd)
installed=$web/node_modules/.package-lock.json
[[ -f $installed && $installed -nt $web/package-lock.json ]] && exit 0
(cd "$web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
