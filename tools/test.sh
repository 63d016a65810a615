#!/usr/bin/env bash
# The test command: builds the native and both Windows presets, checks format and clang-tidy, runs the
# native suite (ASan and UBSan) and the Windows suite under 32-bit and 64-bit Wine, checks both
# Orvinel.dll (a second build gives the same bytes) and both release packages, and prints one summary line. ORVINEL_JOBS sets the number of parallel jobs
# (default: all cores).
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
jobs=${ORVINEL_JOBS:-$(nproc)}
export ORVINEL_JOBS=$jobs
logs=build/logs
failures=()
native_passed=0 native_failed=0 native_skipped=0 windows_passed=0 windows_failed=0 windows_skipped=0
cdecl_passed=0 cdecl_failed=0 windows64_passed=0 windows64_failed=0 windows64_skipped=0

step() {  # step NAME COMMAND...: runs a step, times it, records a failure
  local name=$1 start=$SECONDS
  shift
  echo "=== $name"
  if "$@"; then
    echo "=== $name: ok ($((SECONDS - start)) s)"
    return 0
  fi
  echo "=== $name: FAILED ($((SECONDS - start)) s)"
  failures+=("$name")
  return 1
}

build() {  # build PRESET
  cmake --preset "$1" >"$logs/configure-$1.log" 2>&1 || { cat "$logs/configure-$1.log"; return 1; }
  cmake --build --preset "$1" -j "$jobs"
}

source_files() {  # tracked and new (not ignored) files under the given folders, with the given suffixes
  local pattern=$1
  shift
  git ls-files --cached --others --exclude-standard -- "$@" 2>/dev/null | grep -E "$pattern" |
    while read -r f; do [[ -f $f ]] && echo "$f"; done
}

format_check() {
  local files
  files=$(source_files '\.(h|cpp)$' src sim tests sandbox bench fuzz)
  [[ -z $files ]] && { echo "no sources"; return 0; }
  # shellcheck disable=SC2086
  clang-format --dry-run --Werror $files
}

tidy_check() {
  local db=build/native/tidy
  mkdir -p "$db"
  # clang does not know GCC's -fno-gnu-unique.
  sed 's/ -fno-gnu-unique//g' build/native/compile_commands.json >"$db/compile_commands.json"
  local files
  files=$(source_files '\.cpp$' src sim)
  [[ -z $files ]] && { echo "no sources"; return 0; }
  # One file per clang-tidy process; each prints its findings in one piece, without the counts of
  # suppressed warnings.
  # shellcheck disable=SC2016,SC2086
  printf '%s\n' $files | xargs -P "$jobs" -n 1 bash -c \
    'out=$(clang-tidy -p "$0" --quiet "$1" 2>&1); rc=$?
     grep -v -E "^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$" <<<"$out"; exit $rc' "$db" |
    tee "$logs/clang-tidy.log"
  return "${PIPESTATUS[1]}"
}

native_suite() {
  rm -rf build/native/test-tmp && mkdir -p build/native/test-tmp
  UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    ctest --test-dir build/native --output-on-failure --no-tests=error -j "$jobs" 2>&1 |
    tee "$logs/native-tests.log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$logs/native-tests.log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    native_failed=${BASH_REMATCH[1]}
    native_skipped=$(grep -c ' (Skipped)$' "$logs/native-tests.log")
    native_passed=$((BASH_REMATCH[2] - native_failed - native_skipped))
  fi
  [[ $rc -eq 0 && $native_passed -gt 0 && $native_failed -eq 0 ]]
}

wine_suite() {  # wine_suite BUILD: the Windows suite of that build under Wine; sets suite_passed/failed/skipped
  local build=$1 log=$logs/$(basename "$1")-tests.log
  suite_passed=0 suite_failed=0 suite_skipped=0
  rm -rf "$build/test-tmp" && mkdir -p "$build/test-tmp"
  bash tools/wine-test.sh "$build/orvinel_tests.exe" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^Windows suite: [0-9]+ tests passed' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ passed,\ ([0-9]+)\ tests\ failed,\ ([0-9]+)\ tests\ skipped ]]; then
    suite_passed=${BASH_REMATCH[1]}
    suite_failed=${BASH_REMATCH[2]}
    suite_skipped=${BASH_REMATCH[3]}
  fi
  return "$rc"
}

windows_suite() {
  local rc=0
  wine_suite build/windows || rc=1
  windows_passed=$suite_passed windows_failed=$suite_failed windows_skipped=$suite_skipped
  return "$rc"
}

# The same suite against the 64-bit Orvinel.dll, under 64-bit Wine in its own prefix.
windows64_suite() {
  local rc=0
  wine_suite build/windows64 || rc=1
  windows64_passed=$suite_passed windows64_failed=$suite_failed windows64_skipped=$suite_skipped
  return "$rc"
}

# The release package, made from a Windows build (build/windows or build/windows64), unpacked and checked.
package_check() {
  local zip
  zip=$(bash tools/package.sh "$1" | tail -n 1) && bash tools/check-package.sh "$zip" "$1"
}

# The other calling convention of the host boundary (__cdecl; the shipped module is __stdcall), built
# beside the shipped one and run under Wine through the tests of loading, identity, activation and one
# stroke, so that it keeps working. Every suite named here must still run.
cdecl_suites=(SimLoad EntryPoints PluginPalette Strokes/DrawWalkthrough)
other_convention() {
  local log=$logs/windows-cdecl-tests.log
  cmake --preset windows-cdecl >"$logs/configure-windows-cdecl.log" 2>&1 ||
    { cat "$logs/configure-windows-cdecl.log"; return 1; }
  cmake --build --preset windows-cdecl -j "$jobs" --target orvinel orvinel_tests || return 1
  bash tools/check-convention.sh build/windows-cdecl/Orvinel.dll cdecl || return 1
  rm -rf build/windows-cdecl/test-tmp && mkdir -p build/windows-cdecl/test-tmp
  local filter
  filter=$(printf '%s.*:' "${cdecl_suites[@]}")
  timeout 300 bash tools/wine-test.sh build/windows-cdecl/orvinel_tests.exe --gtest_filter="${filter%:}" 2>&1 |
    tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E '^Windows suite: [0-9]+ tests passed' "$log" | tail -n 1)
  if [[ $line =~ ([0-9]+)\ tests\ passed,\ ([0-9]+)\ tests\ failed ]]; then
    cdecl_passed=${BASH_REMATCH[1]}
    cdecl_failed=${BASH_REMATCH[2]}
  fi
  local suite
  for suite in "${cdecl_suites[@]}"; do
    if ! grep -qF "[       OK ] $suite." "$log"; then
      echo "windows-cdecl: no test of $suite passed"
      rc=1
    fi
  done
  return "$rc"
}

same_documents() {  # same_documents BUILD: every session's OBJ in BUILD/sandbox-out as the native run wrote it
  local session name rc=0
  for session in sandbox/sessions/*.txt; do
    name=$(basename "$session" .txt)
    if ! cmp -s "build/native/sandbox-out/$name/$name.obj" "$1/sandbox-out/$name/$name.obj"; then
      echo "sandbox: $name.obj differs between the native run and $1"
      rc=1
    fi
  done
  return "$rc"
}

# The sandbox sessions, replayed natively and by the Windows sandbox against Orvinel.dll under Wine; both
# must pass and write the same documents, and both builds' pages must show in Chromium. One session is also
# made with PNG pictures.
sandbox_sessions() {
  local sessions=(sandbox/sessions/*.txt) rc=0
  [[ -e ${sessions[0]} ]] || { echo "no sessions"; return 0; }
  rm -rf build/native/sandbox-out build/windows/sandbox-out
  build/native/orvinel-sandbox --out build/native/sandbox-out "${sessions[@]}" || rc=1
  bash tools/wine.sh build/windows/orvinel-sandbox.exe --out build/windows/sandbox-out "${sessions[@]}" || rc=1
  same_documents build/windows || rc=1
  local shown=draw-mirror-turned
  python3 tools/check-pages.py build/native/sandbox-out sandbox/sessions "$shown" || rc=1
  python3 tools/check-pages.py build/windows/sandbox-out sandbox/sessions "$shown" || rc=1
  rm -rf build/native/sandbox-png
  build/native/orvinel-sandbox --png --out build/native/sandbox-png "sandbox/sessions/$shown.txt" >/dev/null || rc=1
  [[ -s build/native/sandbox-png/$shown/placed-persp.png ]] || { echo "sandbox: --png made no PNG"; rc=1; }
  return "$rc"
}

# The 64-bit Windows sandbox against the 64-bit Orvinel.dll: the same documents as the native run of the
# sandbox sessions step.
sandbox_sessions64() {
  local rc=0
  rm -rf build/windows64/sandbox-out
  bash tools/wine.sh build/windows64/orvinel-sandbox.exe --out build/windows64/sandbox-out sandbox/sessions/*.txt || rc=1
  same_documents build/windows64 || rc=1
  return "$rc"
}

# The per-event benchmark once at its smallest size, natively (sanitised) and under Wine: every row still
# runs. A smoke, not a measurement: its times mean nothing here.
bench_smoke() {
  build/native/orvinel_bench --smoke >"$logs/bench-smoke-native.md" &&
    bash tools/wine.sh build/windows/orvinel_bench.exe --smoke >"$logs/bench-smoke-windows.md"
}

total_start=$SECONDS
mkdir -p "$logs"
step setup bash tools/setup.sh || { echo "tests: 0 passed, 0 failed (setup failed)"; exit 1; }

native_built=0 windows_built=0 windows64_built=0
step "build native" build native && native_built=1
step "build windows" build windows && windows_built=1
step "build windows64" build windows64 && windows64_built=1

step "clang-format" format_check
if [[ $native_built -eq 1 ]]; then
  step "clang-tidy" tidy_check
  step "native tests" native_suite
fi
if [[ $windows_built -eq 1 ]]; then
  step "Orvinel.dll" bash tools/check-dll.sh build/windows/Orvinel.dll
  step "calling convention" bash tools/check-convention.sh build/windows/Orvinel.dll stdcall
  step "reproducible Orvinel.dll" bash tools/check-reproducible.sh build/windows
  step "package" package_check build/windows
  step "Windows tests" windows_suite
  step "cdecl variant" other_convention
fi
# The 64-bit edition: one calling convention there, so no convention check and no cdecl variant.
if [[ $windows64_built -eq 1 ]]; then
  step "Orvinel.dll (64-bit)" bash tools/check-dll.sh build/windows64/Orvinel.dll x86-64
  step "reproducible Orvinel.dll (64-bit)" bash tools/check-reproducible.sh build/windows64
  step "package (64-bit)" package_check build/windows64
  step "Windows tests (64-bit)" windows64_suite
fi
if [[ $native_built -eq 1 && $windows_built -eq 1 ]]; then
  step "sandbox sessions" sandbox_sessions
  step "benchmark smoke" bench_smoke
fi
if [[ $native_built -eq 1 && $windows64_built -eq 1 ]]; then
  step "sandbox sessions (64-bit)" sandbox_sessions64
fi
# A short run of each fuzzer and valgrind memcheck on a Release run (the sessions and the lifetime loop
# ran above in both suites).
step "reliability smoke" bash tools/reliability.sh smoke

echo
echo "native: $native_passed passed, $native_failed failed, $native_skipped skipped;" \
  "Windows: $windows_passed passed, $windows_failed failed, $windows_skipped skipped;" \
  "Windows 64-bit: $windows64_passed passed, $windows64_failed failed, $windows64_skipped skipped;" \
  "cdecl variant: $cdecl_passed passed, $cdecl_failed failed; $((SECONDS - total_start)) s"
if [[ ${#failures[@]} -gt 0 ]]; then
  echo "failed steps: ${failures[*]}"
fi
echo "tests: $((native_passed + windows_passed + windows64_passed + cdecl_passed)) passed," \
  "$((native_failed + windows_failed + windows64_failed + cdecl_failed)) failed," \
  "$((native_skipped + windows_skipped + windows64_skipped)) skipped"
[[ ${#failures[@]} -eq 0 ]]
