#!/usr/bin/env bash
# Starts the real program on an X server of its own, sees its window mapped,
# closes it as a window manager would and expects exit code 0; then starts it
# with no display at all, with DISPLAY set but no server behind it, and with a
# display but no platform plugin for it, and expects a clear line for each,
# the toolkit's own reason and exit code 1.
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

# The toolkit cannot start: the program's own line first, then what the
# toolkit said, so that its reason is not lost; exit code 1.
expect_refusal() {
    local case=$1 line=$2 reason=$3
    shift 3
    err=$("$@" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 1 ] || fail "exit code $code $case (expected 1)"
    [ "$(printf '%s\n' "$err" | head -n 1)" = "$line" ] || fail "$case, the first line is not \"$line\": $err"
    printf '%s\n' "$err" | tail -n +2 | grep -q -- "$reason" || fail "$case, the toolkit's reason ($reason) is not told: $err"
    echo "$case: exit code 1, \"$(printf '%s\n' "$err" | head -n 1)\" and the toolkit's reason"
}
expect_refusal "without a display" \
    "tevaro: keine grafische Anzeige erreichbar; das Programm braucht einen Desktop." "could not connect to display" \
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$tevaro"
# DISPLAY names a display with no X server behind it (a stale remote login):
# no display is reached all the same.
stale=7301
while [ -e "/tmp/.X11-unix/X$stale" ] || [ -e "/tmp/.X$stale-lock" ]; do stale=$((stale + 1)); done
expect_refusal "with DISPLAY=:$stale and no server behind it" \
    "tevaro: keine grafische Anzeige erreichbar; das Programm braucht einen Desktop." "could not connect to display" \
    env -u WAYLAND_DISPLAY DISPLAY=":$stale" QT_QPA_PLATFORM=xcb "$tevaro"
# A display is there, but the toolkit's platform cannot be had.
expect_refusal "with a display but no platform for it" \
    "tevaro: die grafische Oberfläche ließ sich nicht starten; die Meldungen von Qt:" "tevaro-missing-platform" \
    env QT_QPA_PLATFORM=tevaro-missing-platform "$tevaro"
