#!/usr/bin/env bash
# Runs a command on a private Xvfb display. The server picks a free display number itself
# (-displayfd), so parallel test runs cannot race for one number as `xvfb-run -a` can.
set -u

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

mkfifo "$tmp/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/displayfd" >"$tmp/log" 2>&1 &
xvfb=$!

if ! read -r -t 30 display < "$tmp/displayfd"; then
  echo "Xvfb did not start:" >&2
  cat "$tmp/log" >&2
  exit 1
fi

env -u XAUTHORITY DISPLAY=":$display" "$@"
status=$?
exit $status
