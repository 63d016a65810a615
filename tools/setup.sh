#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: a no-op when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make git
  libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  xvfb xauth wine wine32:i386 wine64
  clang-format clang-tidy
  chromium fonts-ipafont-gothic librsvg2-bin python3 pandoc
  clang libclang-rt-14-dev valgrind
  emscripten nodejs zip
)

installed() {
  [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
need_i386=0
dpkg --print-foreign-architectures | grep -qx i386 || need_i386=1

if [[ ${#missing[@]} -eq 0 && $need_i386 -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing packages (${missing[*]}); run tools/setup.sh as root" >&2
  exit 1
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$root/build/logs/setup.log
mkdir -p "$(dirname "$log")"
echo "setup: installing ${missing[*]} (log: $log)"
export DEBIAN_FRONTEND=noninteractive
install_packages() {
  if [[ $need_i386 -eq 1 ]]; then
    dpkg --add-architecture i386 || return 1
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -q && apt-get -o DPkg::Lock::Timeout=900 install -y -q "${missing[@]}"
}
if ! install_packages </dev/null >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "setup: installation failed" >&2
  exit 1
fi

for p in "${missing[@]}"; do
  installed "$p" || { echo "setup: $p did not install" >&2; exit 1; }
done
