#!/usr/bin/env bash
# The reliability runs: the fuzzers of fuzz/, the random sessions in a misbehaving simulated host, the
# plug-in's lifetime loop, valgrind memcheck on a Release build, and (long only) the shortcut reader on
# one-line files of 300 MB and 900 MB under Wine.
#
#   tools/reliability.sh smoke   a short run of each (the test command runs this)
#   tools/reliability.sh long    the long run: FUZZ_SECONDS per fuzzer (600), SESSIONS sessions (8) of
#                                SESSION_EVENTS events (1000000) with every fault at SESSION_FAULTS (0.05),
#                                all in parallel under nice; then the big shortcut files under Wine
#
# Expects the native and windows presets built (the test command builds them); builds the fuzz and
# native-release presets itself. Logs go to build/reliability/.
set -uo pipefail

mode=${1:-smoke}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
jobs=${ORVINEL_JOBS:-$(nproc)}
out=build/reliability
mkdir -p "$out"
rc=0

fuzzers=()
for source in fuzz/*.cpp; do
  fuzzers+=("$(basename "$source" .cpp)")
done

build() {  # build PRESET [TARGETS...]
  local preset=$1
  shift
  cmake --preset "$preset" >"$out/configure-$preset.log" 2>&1 || { cat "$out/configure-$preset.log"; return 1; }
  local targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build --preset "$preset" -j "$jobs" "${targets[@]}" >"$out/build-$preset.log" 2>&1 ||
    { tail -n 40 "$out/build-$preset.log"; return 1; }
}

# Each fuzzer on a copy of its seed corpus (libFuzzer adds what it finds to the folder it is given), all
# at once. A finding leaves its input in $out/fuzz-<name>/ and fails the run.
run_fuzzers() {  # run_fuzzers SECONDS; fails when a fuzzer found something
  local seconds=$1 pids=() name found=0
  for name in "${fuzzers[@]}"; do
    rm -rf "$out/corpus-$name" "$out/fuzz-$name"
    mkdir -p "$out/corpus-$name" "$out/fuzz-$name"
    cp fuzz/corpus/"$name"/* "$out/corpus-$name/"
    (cd "$out/fuzz-$name" && nice "$root/build/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
      "$root/$out/corpus-$name" >"$root/$out/fuzz-$name.log" 2>&1) &
    pids+=($!)
  done
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz ${fuzzers[$i]}: $(grep -E '^stat::number_of_executed_units' "$out/fuzz-${fuzzers[$i]}.log" |
        awk '{print $2}') inputs in $seconds s, clean"
    else
      echo "fuzz ${fuzzers[$i]}: FINDING, see $out/fuzz-${fuzzers[$i]}.log and $out/fuzz-${fuzzers[$i]}/"
      found=1
    fi
  done
  return "$found"
}

# The faulty sessions under AddressSanitizer and UBSan, one process per seed, all at once.
run_sessions() {  # run_sessions SESSIONS EVENTS RATE
  local count=$1 events=$2 rate=$3 pids=() seed
  for ((seed = 1; seed <= count; seed++)); do
    ORVINEL_SESSION_SEEDS=$seed ORVINEL_SESSION_EVENTS=$events ORVINEL_SESSION_FAULTS=$rate \
      nice build/native/orvinel_tests --gtest_filter='FaultySessions.EveryCheckHoldsAfterEveryEvent' \
      >"$out/session-$seed.log" 2>&1 &
    pids+=($!)
  done
  for ((seed = 1; seed <= count; seed++)); do
    if wait "${pids[$((seed - 1))]}"; then
      echo "session seed $seed: $events events, faults at $rate, clean"
    else
      echo "session seed $seed: FAILED, see $out/session-$seed.log"
      grep -E 'seed|prefix|replay' "$out/session-$seed.log" | head -n 5
      rc=1
    fi
  done
}

# The sessions and the lifetime loop under valgrind memcheck, on a Release build (no sanitizer).
run_valgrind() {  # run_valgrind EVENTS
  build native-release orvinel_tests orvinel || { rc=1; return; }
  mkdir -p build/native-release/test-tmp
  if ORVINEL_SESSION_SEEDS=1-2 ORVINEL_SESSION_EVENTS=$1 \
    valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    build/native-release/orvinel_tests --gtest_filter='FaultySessions.*:Lifetime.*:DocumentSwitch.*:Wild*' \
    >"$out/valgrind.log" 2>&1; then
    echo "valgrind memcheck: sessions of $1 events, lifetime loop, hostile host tests: clean"
  else
    echo "valgrind memcheck: FAILED, see $out/valgrind.log"
    tail -n 30 "$out/valgrind.log"
    rc=1
  fi
}

# One-line shortcut files of 300 MB and 900 MB, read by the real DLL's reader under Wine.
run_big_shortcut_files() {
  local size folder
  for size in 300 900; do
    folder=$out/shortcut-$size
    mkdir -p "$folder"
    { printf 'K '; head -c $((size * 1024 * 1024)) /dev/zero | tr '\0' 'x'; printf 's p 5c07b3e4 2e9a4f71'; } \
      >"$folder/shortcut.dat"
    if ORVINEL_BIG_SHORTCUT_FOLDER="Z:$root/$folder" bash tools/wine.sh build/windows/orvinel_tests.exe \
      --gtest_filter='BigShortcutFile.*' >"$out/shortcut-$size.log" 2>&1 &&
      grep -q '^\[  PASSED  \] 1 test' <(tr -d '\r' <"$out/shortcut-$size.log"); then
      echo "shortcut file of $size MB under Wine: $(tr -d '\r' <"$out/shortcut-$size.log" | grep -E '^read ' | head -n 1)"
    else
      echo "shortcut file of $size MB under Wine: FAILED, see $out/shortcut-$size.log"
      rc=1
    fi
    rm -f "$folder/shortcut.dat"
  done
}

build fuzz "${fuzzers[@]}" || exit 1
case $mode in
  smoke)
    run_fuzzers 8 &
    fuzz_pid=$!
    run_valgrind 1500
    wait "$fuzz_pid" || rc=1
    ;;
  long)
    run_fuzzers "${FUZZ_SECONDS:-600}" &
    fuzz_pid=$!
    run_sessions "${SESSIONS:-8}" "${SESSION_EVENTS:-1000000}" "${SESSION_FAULTS:-0.05}"
    wait "$fuzz_pid" || rc=1
    run_valgrind 20000
    run_big_shortcut_files
    ;;
  *)
    echo "usage: tools/reliability.sh smoke|long" >&2
    exit 2
    ;;
esac
exit "$rc"
