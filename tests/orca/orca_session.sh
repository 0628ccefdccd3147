# Sourced by the screen-reader checks: inside a D-Bus session of its own
# (dbus-run-session), on an X server of its own, starts the AT-SPI bus and
# Orca with speech through speech-dispatcher and espeak-ng, writing its debug
# output to $orca_log. Orca is started by its process id and ended by it:
# "orca --replace" would end every Orca of the machine. Expects a fail function.
source "$(dirname "${BASH_SOURCE[0]}")/../testkit/own_display.sh"

start_orca_session() {
    work=$(mktemp -d)
    export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
    export XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    # Speech goes through speech-dispatcher and espeak-ng to a sound server
    # of its own that plays into a null sink: heard by no one, in real time.
    # (Without a device that takes the sound, speech-dispatcher's module
    # stops answering, and Orca waits for it.)
    pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n \
        -L module-null-sink -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
    pulse=$!
    for _ in $(seq 300); do [ -S "$XDG_RUNTIME_DIR/pulse/native" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/pulse/native" ] || fail "the sound server opened no socket within 30 s: $(tail -3 "$work/pulse.log")"
    export NO_AT_BRIDGE=0 GTK_MODULES=gail:atk-bridge QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_own_display
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
    bus=$!
    local answered=""
    for _ in $(seq 300); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 &&
            answered=1 && break
        sleep 0.1
    done
    [ -n "$answered" ] || fail "the accessibility bus did not answer within 30 s: $(tail -3 "$work/bus.log")"
    orca_log="$work/orca.log"
    # Orca writes its debug output through a buffer; each line is read while
    # it waits, so its customizations write it out line by line.
    mkdir -p "$work/orca-prefs"
    printf '%s\n' 'from orca import debug' \
        'if debug.debugFile: debug.debugFile.reconfigure(line_buffering=True)' \
        >"$work/orca-prefs/orca-customizations.py"
    orca -u "$work/orca-prefs" --debug-file "$orca_log" >"$work/orca.out" 2>&1 &
    orca=$!
    for _ in $(seq 300); do grep -q "SPEECH OUTPUT" "$orca_log" 2>/dev/null && break; sleep 0.1; done
    grep -q "SPEECH OUTPUT" "$orca_log" 2>/dev/null || fail "Orca said nothing within 30 s of its start: $(tail -3 "$work/orca.out")"
}

stop_orca_session() {
    # Orca handles the signal only once its main loop runs again, which an
    # idle Orca (no application left to send it events) may never do: given
    # a moment, it is then ended outright.
    kill "$orca" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$orca" 2>/dev/null
    wait "$orca" 2>/dev/null
    # speech-dispatcher was started by Orca with this session's runtime folder.
    local speechd
    speechd=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null) && kill "$speechd" 2>/dev/null
    kill "$bus" "$pulse" "$xvfb" 2>/dev/null
    [ -n "${ORCA_LOG_KEEP:-}" ] && cp -r "$XDG_RUNTIME_DIR/speech-dispatcher/log" "$ORCA_LOG_KEEP.speechd"
    rm -rf "$work"
}
