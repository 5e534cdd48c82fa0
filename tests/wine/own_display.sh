#!/bin/bash
# own_display.sh COMMAND [ARGS...]: runs COMMAND on an X display of its own,
# a new Xvfb that the X server numbers itself, so that no window of another
# test takes the keyboard focus or covers a window whose pixels are read.
# The Wine programs COMMAND starts join the prefix's server as any other;
# only their windows live on this display. Its exit code is COMMAND's.
set -euo pipefail
dir=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
# -displayfd: the server takes the first free number and writes it here,
# with no race against other servers starting at the same time.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
number=$(head -n 1 "$dir/display" 2>/dev/null || true)
if [ -z "$number" ]; then
  echo "own_display.sh: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
rc=0
"$@" || rc=$?
exit $rc
