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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/displayfd" >"$tmp/log" 2>&1 &
xvfb=$!

if ! read -r -t 30 display < "$tmp/displayfd"; then
  echo "Xvfb did not start:" >&2
  cat "$tmp/log" >&2
  exit 1
fi

# No window manager runs here, so nobody has made the window-manager atoms that JUCE reads and
# sets on every window it puts on the desktop without checking for them; Xlib's default error
# handler would end the program (JUCE installs its own only in stand-alone applications).
# Naming each as a root property's value makes it, as a desktop session would have; -noreset
# keeps them after that client leaves.
for atom in WM_PROTOCOLS WM_TAKE_FOCUS WM_DELETE_WINDOW _NET_WM_PING WM_CHANGE_STATE WM_STATE \
            _NET_WM_WINDOW_TYPE _NET_WM_STATE _NET_WM_STATE_HIDDEN; do
  env -u XAUTHORITY DISPLAY=":$display" xprop -root -f _NIVO_TEST_ATOM 32a -set _NIVO_TEST_ATOM "$atom"
done

env -u XAUTHORITY DISPLAY=":$display" "$@"
status=$?
exit $status
