#!/usr/bin/env bash
# Starts the real program on an X server of its own, sees its window mapped,
# closes it as a window manager would and expects exit code 0; then starts it
# with no display at all and expects one clear line and exit code 1.
set -u
tevaro=$1
x11_window=$2

fail() { echo "FAIL: $*"; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/testkit/own_display.sh"
start_own_display
trap 'kill $xvfb 2>/dev/null' EXIT

QT_QPA_PLATFORM=xcb "$tevaro" &
app=$!
"$x11_window" wait Tevaro 20 || { kill $app 2>/dev/null; fail "the window did not appear"; }
"$x11_window" close Tevaro || { kill $app 2>/dev/null; fail "could not ask the window to close"; }
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && { kill $app; fail "the program did not end on close"; }
wait $app
code=$?
[ $code -eq 0 ] || fail "exit code $code after closing the window"
echo "window mapped on $DISPLAY, closed, exit code 0"

err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tevaro" 2>&1 >/dev/null)
code=$?
[ $code -eq 1 ] || fail "exit code $code without a display (expected 1)"
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "expected one line without a display, got: $err"
echo "without a display: exit code 1, \"$err\""
