#!/usr/bin/env bash
# Runs a Windows program under Wine in the headless prefix that scripts/setup.sh made
# (`--gui`: in the GUI prefix on a private Xvfb display; one such run at a time), and
# passes its exit code on.
# A hang ends after NIVO_WINE_TIMEOUT seconds (exit 124), before ctest's own limit.
set -euo pipefail

cache="$HOME/.cache/nivo"
prefix="$cache/wine/headless"
gui=0

if [ "${1:-}" = "--gui" ]; then
  shift
  # Listing a test program's cases shows no window, and the build lists several programs at
  # once, which the one GUI prefix cannot serve: lists go to the headless prefix.
  case " $* " in
    *" --gtest_list_tests "*) ;;
    *) gui=1; prefix="$cache/wine/gui" ;;
  esac
fi

if [ ! -f "$prefix/.nivo-ready" ]; then
  echo "wine-run.sh: no Wine prefix at $prefix; run scripts/setup.sh" >&2
  exit 2
fi

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree,mshtml="

run=(timeout --kill-after=10 "${NIVO_WINE_TIMEOUT:-240}" wine "$@")

if [ "$gui" = 1 ]; then
  # Wine's desktop process outlives the program: let the prefix wind down before Xvfb goes.
  exec "$(dirname "$0")/../tests/run-with-xvfb.sh" bash -c \
    '"$@"; status=$?; timeout 30 wineserver -w; exit $status' - "${run[@]}"
fi

# A program that failed without printing anything never started: a Wine start can now and
# then lose a race with the server of another run. Only that case is tried once more.
out=$(mktemp)
trap 'rm -f "$out"' EXIT

for attempt in 1 2; do
  set +e
  "${run[@]}" 2>&1 | tee "$out"
  status=${PIPESTATUS[0]}
  set -e

  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ "$attempt" -eq 2 ]; then
    break
  fi

  echo "wine-run.sh: Wine ended with status $status before the program printed anything; starting it once more" >&2
  sleep 1
done

exit "$status"
