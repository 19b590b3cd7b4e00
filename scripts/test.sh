#!/usr/bin/env bash
# Runs the whole test suite with ctest: the Release build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
ctest --preset release -j "$jobs"

if [ "${NIVO_SKIP_SANITIZERS:-0}" != "1" ]; then
  ctest --preset asan -j "$jobs"
  ctest --preset tsan -j "$jobs" -R 'FifoThreaded'
fi
