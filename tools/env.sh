# Sourced by the project's scripts: the source root, the one setting of the number of parallel jobs, the one way
# to configure and build a preset, and the list of source files.
#
# ORVINEL_JOBS=N (default: all cores) sets the jobs of every build and test run: it is handed on as
# CMAKE_BUILD_PARALLEL_LEVEL (cmake --build, also inside workflows) and CTEST_PARALLEL_LEVEL (ctest).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ORVINEL_JOBS=${ORVINEL_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$ORVINEL_JOBS
export CTEST_PARALLEL_LEVEL=$ORVINEL_JOBS

# build_preset PRESET [TARGET...]: configures (quietly; the log is shown on failure) and builds PRESET, all its
# targets or the given ones.
build_preset() {
  local preset=$1
  shift
  local log=$root/build/logs/configure-$preset.log targets=()
  mkdir -p "$root/build/logs"
  (cd "$root" && cmake --preset "$preset") >"$log" 2>&1 || { cat "$log" >&2; return 1; }
  local target
  for target in "$@"; do targets+=(--target "$target"); done
  (cd "$root" && cmake --build --preset "$preset" "${targets[@]}")
}

# source_files PATTERN FOLDER...: the tracked and new (not ignored) files under the folders whose names match
# the extended regular expression PATTERN, one a line; files deleted but still tracked are left out.
source_files() {
  local pattern=$1
  shift
  (cd "$root" && git ls-files --cached --others --exclude-standard -- "$@" | grep -E "$pattern" |
    while read -r f; do [[ -f $f ]] && echo "$f"; done)
}

# source_date: the time the release's files carry (seconds since 1970): SOURCE_DATE_EPOCH when set, else the
# date of the checked-out commit, so that two clones of one commit agree.
source_date() {
  if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    echo "$SOURCE_DATE_EPOCH"
  else
    git -C "$root" log -1 --format=%ct || { echo "source_date: not a git checkout; set SOURCE_DATE_EPOCH" >&2; return 1; }
  fi
}

# reproducible_zip FOLDER ZIP: a zip of what FOLDER holds that depends on nothing but the files' contents and
# names: entries sorted by name, every time the commit's, files 0644 and folders 0755, no extra fields.
reproducible_zip() {
  local folder=$1 zip stamp
  zip=$(realpath -m "$2")
  stamp=$(source_date) || return 1
  rm -f "$zip"
  find "$folder" -type d -exec chmod 0755 {} + && find "$folder" -type f -exec chmod 0644 {} + &&
    find "$folder" -exec touch -h -d "@$stamp" {} + || return 1
  (cd "$folder" && find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | TZ=UTC zip -X -q "$zip" -@)
}
