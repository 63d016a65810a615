#!/usr/bin/env bash
# The reliability runs: the fuzzers of fuzz/, the random sessions in a misbehaving simulated host, the
# plug-in's lifetime loop, valgrind memcheck on a Release build, and (long only) the shortcut reader on
# one-line files of 300 MB and 900 MB under Wine.
#
#   tools/reliability.sh smoke   a short run of each: the workflows fuzz (each fuzzer 8 s) and
#                                native-release (valgrind), as the test command runs them
#   tools/reliability.sh long    the long run: FUZZ_SECONDS per fuzzer (600), SESSIONS sessions (8) of
#                                SESSION_EVENTS events (1000000) with every fault at SESSION_FAULTS (0.05),
#                                all in parallel under nice; then the big shortcut files under Wine
#   tools/reliability.sh fuzz NAME SECONDS PROGRAM     one fuzzer (a test of the fuzz preset)
#   tools/reliability.sh valgrind EVENTS PROGRAM       valgrind memcheck on a Release orvinel_tests
#                                                      (a test of the native-release preset)
#
# The long run expects the native and windows presets built; it builds the fuzz and native-release
# presets itself. Logs go to build/reliability/.
set -uo pipefail

mode=${1:-smoke}
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root" || exit 1
out=build/reliability
mkdir -p "$out"
rc=0

fuzzers=()
for source in fuzz/*.cpp; do
  fuzzers+=("$(basename "$source" .cpp)")
done

# A fuzzer on a copy of its seed corpus (libFuzzer adds what it finds to the folder it is given). A finding
# leaves its input in $out/fuzz-<name>/ and fails the run.
run_fuzzer() {  # run_fuzzer NAME SECONDS PROGRAM; fails when the fuzzer found something
  local name=$1 seconds=$2 program
  program=$(realpath "$3")
  rm -rf "$out/corpus-$name" "$out/fuzz-$name"
  mkdir -p "$out/corpus-$name" "$out/fuzz-$name"
  # The committed seeds, and those the build makes (copies of the sessions, for the script reader).
  local seeds
  for seeds in "fuzz/corpus/$name" "$(dirname "$program")/corpus/$name"; do
    if [[ -d $seeds ]]; then cp "$seeds"/* "$out/corpus-$name/"; fi
  done
  [[ -n $(ls -A "$out/corpus-$name") ]] || { echo "fuzz $name: no seed inputs" >&2; return 1; }
  if (cd "$out/fuzz-$name" && nice "$program" -max_total_time="$seconds" -print_final_stats=1 \
    "$root/$out/corpus-$name" >"$root/$out/fuzz-$name.log" 2>&1); then
    echo "fuzz $name: $(grep -E '^stat::number_of_executed_units' "$out/fuzz-$name.log" |
      awk '{print $2}') inputs in $seconds s, clean"
  else
    echo "fuzz $name: FINDING, see $out/fuzz-$name.log and $out/fuzz-$name/"
    tail -n 30 "$out/fuzz-$name.log"
    return 1
  fi
}

run_fuzzers() {  # run_fuzzers SECONDS: every fuzzer at once
  local pids=() name found=0 pid
  for name in "${fuzzers[@]}"; do
    run_fuzzer "$name" "$1" "build/fuzz/$name" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || found=1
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
run_valgrind() {  # run_valgrind EVENTS PROGRAM
  local program
  program=$(realpath "$2")
  mkdir -p "$(dirname "$program")/test-tmp"
  if ORVINEL_SESSION_SEEDS=1-2 ORVINEL_SESSION_EVENTS=$1 \
    valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    "$program" --gtest_filter='FaultySessions.*:Lifetime.*:DocumentSwitch.*:Wild*' \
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

case $mode in
  smoke)
    cmake --workflow --preset fuzz || rc=1
    cmake --workflow --preset native-release || rc=1
    ;;
  long)
    build_preset fuzz "${fuzzers[@]}" || exit 1
    build_preset native-release orvinel_tests orvinel || exit 1
    run_fuzzers "${FUZZ_SECONDS:-600}" &
    fuzz_pid=$!
    run_sessions "${SESSIONS:-8}" "${SESSION_EVENTS:-1000000}" "${SESSION_FAULTS:-0.05}"
    wait "$fuzz_pid" || rc=1
    run_valgrind 20000 build/native-release/orvinel_tests
    run_big_shortcut_files
    ;;
  fuzz)
    run_fuzzer "$2" "$3" "$4" || rc=1
    ;;
  valgrind)
    run_valgrind "$2" "$3"
    ;;
  *)
    echo "usage: tools/reliability.sh smoke|long|fuzz NAME SECONDS PROGRAM|valgrind EVENTS PROGRAM" >&2
    exit 2
    ;;
esac
exit "$rc"
