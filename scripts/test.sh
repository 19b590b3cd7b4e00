#!/usr/bin/env bash
# Runs the whole test suite with ctest: the Release build, the sanitizer build, and the
# Windows build under Wine where the mingw-w64 toolchain is present (as build.sh built it).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
ctest --preset release -j "$jobs"

if [ "${NIVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  ctest --preset asan -j "$jobs"
  ctest --preset tsan -j "$jobs" -R 'Threaded'
fi

if command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
  ctest --preset windows -j "$jobs"
fi
