#!/usr/bin/env bash
# Runs the saved-state check's fuzz targets (the fuzz preset, as build.sh built it): every file
# of the seed corpus tests/fuzz/corpus through both targets (ctest), then each target fuzzed for the
# given number of seconds (default 60), both at once. Any finding fails the run; its input is
# kept in build/fuzz/findings, new corpus entries in build/fuzz/corpus (not in the repo's).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
ctest --preset fuzz

mkdir -p build/fuzz/findings
pids=()
for target in StateXmlFuzz StateWriterFuzz; do
  mkdir -p "build/fuzz/corpus/$target"
  build/fuzz/tests/fuzz/$target -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$target-" "build/fuzz/corpus/$target" tests/fuzz/corpus \
    > "build/fuzz/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
targets=(StateXmlFuzz StateWriterFuzz)
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${targets[$i]}: $(grep -m1 '^Done' "build/fuzz/${targets[$i]}.log")"
  else
    echo "${targets[$i]}: finding (build/fuzz/${targets[$i]}.log):"
    tail -n 40 "build/fuzz/${targets[$i]}.log"
    failed=1
  fi
done
exit $failed
