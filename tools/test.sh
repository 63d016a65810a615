#!/usr/bin/env bash
# The test command: installs what is missing (tools/setup.sh), then runs every workflow preset of
# CMakePresets.json in its order (each configures, builds and tests one preset through CTest; the tests
# and their labels are in cmake/OrvinelTests.cmake and CMakeLists.txt) and closes with one line
# "tests: N passed, M failed, K skipped" counted from the JUnit files of the test steps
# (tools/test-summary.py). Exits non-zero when anything failed. ORVINEL_JOBS sets the number of
# parallel jobs (tools/env.sh). Each workflow's output is also in build/logs/workflow-NAME.log.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root" || exit 1
mkdir -p build/logs
start=$SECONDS

if ! bash tools/setup.sh; then
  echo "tests: 0 passed, 1 failed, 0 skipped"
  exit 1
fi

mapfile -t workflows < <(python3 tools/test-summary.py list)
results=()
for workflow in "${workflows[@]}"; do
  echo "=== workflow $workflow"
  mapfile -t junit < <(python3 tools/test-summary.py results "$workflow")
  rm -f "${junit[@]}"
  begun=$SECONDS
  cmake --workflow --preset "$workflow" </dev/null 2>&1 | tee "build/logs/workflow-$workflow.log"
  rc=${PIPESTATUS[0]}
  echo "=== workflow $workflow: exit code $rc ($((SECONDS - begun)) s)"
  results+=("$workflow=$rc")
done

echo
echo "test command: $((SECONDS - start)) s with ORVINEL_JOBS=$ORVINEL_JOBS"
python3 tools/test-summary.py count "${results[@]}"
