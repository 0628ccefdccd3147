# Sourced by the scripts that need an X server of their own (the desktop smoke
# test, the start-up benchmark): starts Xvfb on a free display, exports
# DISPLAY and leaves the server's process id in $xvfb. Expects a fail function.
# The screen is 800 x 600 unless OWN_DISPLAY_SCREEN gives another, e.g. 1024x768x24.
start_own_display() {
    # Under AddressSanitizer, whole call stacks through Qt's libraries, so that
    # the suppressed leaks of Qt's desktop services match by name.
    if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"; fi
    local fifo number
    fifo=$(mktemp -u) && mkfifo "$fifo" || fail "no fifo"
    Xvfb -displayfd 3 -screen 0 "${OWN_DISPLAY_SCREEN:-800x600x24}" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 30 number <"$fifo" || { kill $xvfb 2>/dev/null; rm -f "$fifo"; fail "Xvfb did not start within 30 s"; }
    rm -f "$fifo"
    export DISPLAY=":$number"
}
