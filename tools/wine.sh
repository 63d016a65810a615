#!/usr/bin/env bash
# Runs a Windows program under Wine in a virtual X server: tools/wine.sh PROGRAM.exe [ARGS...]
# Windows finds Orvinel.dll in the program's own folder; relative paths in ARGS are taken from the current
# folder (Wine's drive Z: is the Unix root). The Wine prefix lives under the build folder and is created
# on first use; tools/wine.sh --prefix only creates it.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

export WINEPREFIX=${ORVINEL_WINEPREFIX:-$root/build/windows/wineprefix}
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# Keeps Wine from offering its Mono and Gecko installers, which would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
  echo "wine: creating prefix $WINEPREFIX" >&2
  mkdir -p "$WINEPREFIX"
  # Unmanaged windows: without a window manager on the virtual X server, Wine waits two seconds for
  # every managed window that is hidden or destroyed.
  # shellcheck disable=SC2016
  xvfb-run -a bash -c 'wineboot -i && wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f &&
    wineserver -w' </dev/null >&2
fi
[[ ${1:-} == --prefix ]] && exit 0
exe=$(realpath "$1")
shift

# shellcheck disable=SC2016
# Waiting for the wineserver inside xvfb-run lets Wine's own processes end before the X server goes.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c 'wine "$@"; rc=$?; wineserver -w; exit $rc' wine "$exe" "$@" </dev/null
