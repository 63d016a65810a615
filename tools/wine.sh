#!/usr/bin/env bash
# Runs a Windows program under Wine in a virtual X server: tools/wine.sh PROGRAM.exe [ARGS...]
# Windows finds Orvinel.dll in the program's own folder; relative paths in ARGS are taken from the current
# folder (Wine's drive Z: is the Unix root). 32-bit and 64-bit programs alike; the Wine prefix of each lives
# under its build folder and is created on first use; tools/wine.sh --prefix PROGRAM.exe only creates the
# prefix that PROGRAM runs in.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix_only=0
if [[ ${1:-} == --prefix ]]; then
  prefix_only=1
  shift
fi
[[ $# -ge 1 ]] || { echo "usage: tools/wine.sh [--prefix] PROGRAM.exe [ARGS...]" >&2; exit 2; }
exe=$(realpath "$1")
shift

# The program's machine, from its PE header: 0x8664 is x86-64, 0x14c i386. A 64-bit program runs in a 64-bit
# prefix of its own (build/windows64), so that both editions can run at the same time.
pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')
if [[ $machine == 8664 ]]; then
  export WINEPREFIX=${ORVINEL_WINEPREFIX:-$root/build/windows64/wineprefix}
  export WINEARCH=win64
  export WINELOADER=/usr/lib/wine/wine64
else
  export WINEPREFIX=${ORVINEL_WINEPREFIX:-$root/build/windows/wineprefix}
  export WINEARCH=win32
  export WINELOADER=/usr/lib/wine/wine
fi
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
  xvfb-run -a bash -c '"$WINELOADER" wineboot -i && "$WINELOADER" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /t REG_SZ /d N /f &&
    wineserver -w' </dev/null >&2
fi
[[ $prefix_only -eq 1 ]] && exit 0

# shellcheck disable=SC2016
# Waiting for the wineserver inside xvfb-run lets Wine's own processes end before the X server goes.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash -c '"$WINELOADER" "$@"; rc=$?; wineserver -w; exit $rc' wine "$exe" "$@" </dev/null
