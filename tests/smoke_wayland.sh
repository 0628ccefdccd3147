#!/usr/bin/env bash
# Starts the real program under a Wayland compositor of its own (Weston,
# headless, drawing with its CPU renderer), sees it map its window, checks a
# screenshot of the compositor's screen for the window and the program still
# running, then ends the program and the compositor.
#   tests/smoke_wayland.sh TEVARO SCREENSHOT_SHOWS_WINDOW
set -u
tevaro=$1
shows_window=$2

fail() { echo "FAIL: $*"; [ -f "${work:-}/tevaro.log" ] && tail -n 20 "$work/tevaro.log"; exit 1; }
for tool in weston:weston weston-screenshooter:weston; do
    command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} not found: install the Debian package ${tool#*:}"
done

# Weston wants a runtime folder of its own, readable by its owner only (also as root).
work=$(mktemp -d "${TMPDIR:-/tmp}/tevaro-wayland.XXXXXX") || fail "no temporary folder"
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work WAYLAND_DISPLAY=tevaro-smoke-$$
unset DISPLAY
weston_pid= app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$weston_pid" ] && { kill "$weston_pid" 2>/dev/null; wait "$weston_pid" 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

# --debug lets weston-screenshooter read the screen.
weston --backend=headless-backend.so --use-pixman --width=640 --height=480 --socket="$WAYLAND_DISPLAY" \
       --idle-time=0 --no-config --debug --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$work/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
[ -S "$work/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log"; fail "weston did not open its socket"; }

# The client's protocol log shows the window's life: its title, the
# compositor's configure acknowledged, and a buffer attached and committed.
QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$tevaro" >"$work/tevaro.log" 2>&1 &
app=$!
mapped() {
    awk '/xdg_toplevel[@#][0-9]+\.set_title\("Tevaro"\)/ { titled = 1 }
         titled && /xdg_surface[@#][0-9]+\.ack_configure/ { acked = 1 }
         acked && /wl_surface[@#][0-9]+\.attach\(wl_buffer/ { attached = 1 }
         attached && /wl_surface[@#][0-9]+\.commit\(\)/ { found = 1 }
         END { exit !found }' "$work/tevaro.log"
}
for _ in $(seq 200); do mapped && break; kill -0 $app 2>/dev/null || break; sleep 0.1; done
mapped || fail "the window was not mapped on $WAYLAND_DISPLAY (Qt's Wayland platform is in qt6-wayland)"
echo "window titled Tevaro, configured and drawn on the Wayland display $WAYLAND_DISPLAY"

# The screen as the compositor shows it, once the window has zoomed in.
shown=
for _ in $(seq 20); do
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && weston-screenshooter) || fail "weston-screenshooter failed"
    shot=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] || fail "no screenshot"
    if check=$("$shows_window" "$shot"); then shown=1; break; fi
    sleep 0.25
done
echo "$check"
[ -n "$shown" ] || fail "the screenshot does not show the window"

kill -0 $app 2>/dev/null || fail "the program ended by itself"
echo "the program is running"
errors=$(grep -v '^\[' "$work/tevaro.log" | grep -v '^ *$')
[ -z "$errors" ] || fail "the program wrote: $errors"

# The desktop ends a program with SIGTERM (log-out): it ends at once, by that
# signal and without a core dump.
kill -TERM $app
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "the program did not end on SIGTERM"
wait $app
code=$?
app=
[ $code -eq 143 ] || fail "exit code $code after SIGTERM (expected 143)"
kill -TERM "$weston_pid"
wait "$weston_pid"
code=$?
weston_pid=
[ $code -eq 0 ] || fail "weston ended with exit code $code"
echo "program ended by SIGTERM, weston ended with exit code 0"
