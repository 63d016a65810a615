#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: a no-op when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make git
  libgtest-dev googletest libbenchmark-dev
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686
  xvfb xauth wine wine32:i386
  clang-format clang-tidy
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

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [[ $need_i386 -eq 1 ]]; then
  dpkg --add-architecture i386
fi
apt-get update -q
apt-get install -y -q "${missing[@]}" </dev/null

for p in "${missing[@]}"; do
  installed "$p" || { echo "setup: $p did not install" >&2; exit 1; }
done
