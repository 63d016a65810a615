#!/usr/bin/env bash
# Runs a Windows program under Wine in a virtual X server:
#   tools/wine.sh PROGRAM.exe [ARGS...]                  the program as it is
#   tools/wine.sh --prefix PROGRAM.exe                   only creates the prefix that PROGRAM runs in
#   tools/wine.sh --gtest PROGRAM.exe [GTEST ARGS...]    a GoogleTest program: fails when it fails, reports a
#                                                        failed test, or ran no test; its output is kept in
#                                                        PROGRAM.log beside it
#   tools/wine.sh --suite RESULTS.xml PROGRAM.exe [FILTER]
#                                                        one run of a GoogleTest program (FILTER: a gtest
#                                                        filter) writing its XML results, from which each
#                                                        case's CTest test reads its result; passes when the
#                                                        run is complete (tools/gtest-results.py check); the
#                                                        output is kept in RESULTS.log
#   tools/wine.sh --case RESULTS.xml PROGRAM.exe SUITE.CASE
#                                                        the result of one case: from RESULTS.xml when that is
#                                                        newer than the program and its Orvinel.dll (the
#                                                        suite's run came first), else from a run of that
#                                                        case alone
# Windows finds Orvinel.dll in the program's own folder; relative paths in ARGS are taken from the current
# folder (Wine's drive Z: is the Unix root). 32-bit and 64-bit programs alike; the Wine prefix of each lives
# under its build folder and is created on first use.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=run
case ${1:-} in
  --prefix | --gtest | --suite | --case) mode=${1#--} && shift ;;
esac
results=
if [[ $mode == suite || $mode == case ]]; then
  [[ $# -ge 2 ]] || { echo "usage: tools/wine.sh --$mode RESULTS.xml PROGRAM.exe [FILTER|SUITE.CASE]" >&2; exit 2; }
  results=$(realpath -m "$1")
  shift
fi
if [[ $mode == case ]]; then
  [[ $# -eq 2 ]] || { echo "usage: tools/wine.sh --case RESULTS.xml PROGRAM.exe SUITE.CASE" >&2; exit 2; }
  program=$1 name=$2
  if [[ $results -nt $program && $results -nt $(dirname "$program")/Orvinel.dll ]]; then
    exec python3 "$root/tools/gtest-results.py" case "$results" "$name"
  fi
  own=${program%.exe}-cases/$name.xml
  mkdir -p "$(dirname "$own")"
  bash "$0" --suite "$own" "$program" "$name" >/dev/null
  exec python3 "$root/tools/gtest-results.py" case "$own" "$name"
fi
[[ $# -ge 1 ]] || { echo "usage: tools/wine.sh [--prefix|--gtest|--suite RESULTS.xml] PROGRAM.exe [ARGS...]" >&2; exit 2; }
exe=$(realpath "$1") || exit 2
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
# One Wine program at a time per prefix, whoever starts it (CTest's cases run alone, guide-pictures.sh, a
# developer): the lock is held until this script ends, and Wine's own processes do not inherit it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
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
    wineserver -w' </dev/null >&2 9>&- || exit 1
fi
[[ $mode == prefix ]] && exit 0

run() {  # run ARGS...: the program under Wine
  # Waiting for the wineserver inside xvfb-run lets Wine's own processes end before the X server goes.
  # shellcheck disable=SC2016
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    bash -c '"$WINELOADER" "$@"; rc=$?; wineserver -w; exit $rc' wine "$exe" "$@" </dev/null 9>&-
}

if [[ $mode == run ]]; then
  run "$@"
  exit
fi

if [[ $mode == suite ]]; then
  filter=${1:-}
  # Wine sees the Unix root as drive Z:.
  set -- --gtest_output="xml:Z:$results"
  [[ -n $filter ]] && set -- "$@" --gtest_filter="$filter"
  rm -f "$results"
fi

# A GoogleTest program: its summary lines tell whether tests ran and passed.
log=${exe%.exe}.log
[[ $mode == suite ]] && log=${results%.xml}.log
GTEST_COLOR=no run "$@" 2>&1 | tr -d '\r' | tee "$log"
rc=${PIPESTATUS[0]}
passed=$(sed -n 's/^\[  PASSED  \] \([0-9][0-9]*\) tests\{0,1\}\..*/\1/p' "$log" | tail -n 1)
failed=$(sed -n 's/^\[  FAILED  \] \([0-9][0-9]*\) tests\{0,1\}, listed below.*/\1/p' "$log" | tail -n 1)
skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9][0-9]*\) tests\{0,1\}, listed below.*/\1/p' "$log" | tail -n 1)
passed=${passed:-0} failed=${failed:-0} skipped=${skipped:-0}
echo "Windows suite: $passed tests passed, $failed tests failed, $skipped tests skipped under Wine (exit code $rc)"
if [[ $mode == suite ]]; then
  # A run that ended early wrote no results: an empty file says so to the cases, which then fail at once.
  [[ -f $results ]] || echo '<?xml version="1.0" encoding="UTF-8"?><testsuites tests="0"></testsuites>' >"$results"
  python3 "$root/tools/gtest-results.py" check "$results" "$rc" "$filter"
  exit
fi
if [[ $rc -ne 0 || $failed -ne 0 || $passed -eq 0 ]]; then
  [[ $passed -eq 0 && $rc -eq 0 ]] && echo "Windows suite: no test ran" >&2
  exit 1
fi
