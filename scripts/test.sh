#!/usr/bin/env bash
# Runs the whole test suite with ctest: the Release build, the sanitizer builds, the fuzz
# targets (scripts/fuzz.sh: the seed corpus, then a minute of fuzzing each), and the Windows
# build under Wine where the mingw-w64 toolchain is present (as build.sh built it).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
ctest --preset release -j "$jobs"
build/consumer/NivoConsumer

if [ "${NIVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  ctest --preset asan -j "$jobs"
  # Every case where threads meet: their suites are named SomethingThreaded.
  ctest --preset tsan -j "$jobs" -R 'Threaded'
  scripts/fuzz.sh 60
fi

if command -v x86_64-w64-mingw32-g++-posix > /dev/null; then
  ctest --preset windows -j "$jobs"
fi
