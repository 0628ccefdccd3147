#!/usr/bin/env bash
# Start-up of Tevaro against a plain Qt window with as many controls:
#   bench/startup.sh TEVARO PLAIN [RUNS]
# On an X server of its own (Xvfb, xcb platform) both programs start RUNS
# times each (default 21), alternating, after one warm-up start each that is
# not counted. startup_probe (next to PLAIN, or $STARTUP_PROBE) starts each
# one, times it to its window mapped and to the window's first frame drawn,
# reads its peak resident memory (VmHWM) once it is idle, closes it as a
# window manager would and adds the processor time it used. Prints every run,
# the medians and the ratios Tevaro/plain against the goals below. Fails only
# when a measurement could not be made; a missed goal is reported, not failed.
set -u
tevaro=${1:-}
plain=${2:-}
runs=${3:-21}
probe=${STARTUP_PROBE:-$(dirname "$plain")/startup_probe}
# The goals: Tevaro's first frame and its peak memory each at most this many
# times the plain window's.
goal_first_frame=1.05
goal_peak_memory=1.05

fail() { echo "FAIL: $*"; exit 1; }
[ -x "$tevaro" ] && [ -x "$plain" ] && [ -x "$probe" ] ||
    fail "usage: $0 TEVARO PLAIN [RUNS], with startup_probe next to PLAIN or in \$STARTUP_PROBE"

source "$(dirname "${BASH_SOURCE[0]}")/../tests/testkit/own_display.sh"
start_own_display
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"

value() { printf '%s\n' "$2" | sed -n "s/.*\b$1=\(-\?[0-9]*\).*/\1/p"; }

# One start of a program; appends "mapped drawn peak cpu" to its list.
start() {  # name title binary
    local line map draw hwm code cpu
    line=$("$probe" "$2" 20 "$3") || fail "$1: no window appeared"
    map=$(value map_us "$line") draw=$(value draw_us "$line") hwm=$(value hwm_kb "$line")
    code=$(value exit "$line") cpu=$(value cpu_us "$line")
    [ "$code" = 0 ] || fail "$1 did not end cleanly on close: $line"
    [ "${draw:--1}" -ge 0 ] && [ "${hwm:--1}" -gt 0 ] || fail "$1: incomplete measurement: $line"
    echo "$map $draw $hwm $cpu" >>"$work/$1"
    [ -z "${warmup:-}" ] || return 0
    awk -v n="$1" -v m="$map" -v d="$draw" -v h="$hwm" -v c="$cpu" 'BEGIN {
        printf "%-7s mapped %6.1f ms  drawn %6.1f ms  peak %6d KiB  processor %6.1f ms\n", n, m / 1000, d / 1000, h, c / 1000 }'
}

warmup=1 start tevaro Tevaro "$tevaro"
warmup=1 start plain Plain "$plain"
rm -f "$work/tevaro" "$work/plain"
# ABBA order, so that a drift in the machine's speed falls on both alike.
for ((i = 0; i < runs; ++i)); do
    if ((i % 2)); then
        start plain Plain "$plain"; start tevaro Tevaro "$tevaro"
    else
        start tevaro Tevaro "$tevaro"; start plain Plain "$plain"
    fi
done

median() {  # file column
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo
echo "medians of $runs runs each          Tevaro      plain   ratio"
verdict=met
row() {  # column label unit-divisor goal
    local t p ratio
    t=$(median "$work/tevaro" "$1") p=$(median "$work/plain" "$1")
    ratio=$(awk -v a="$t" -v b="$p" 'BEGIN { printf "%.3f", a / b }')
    awk -v l="$2" -v a="$t" -v b="$p" -v d="$3" -v r="$ratio" -v g="$4" 'BEGIN {
        printf "  %-30s %9.1f  %9.1f   %s%s\n", l, a / d, b / d, r, g ? "  (goal at most " g ")" : "" }'
    if [ -n "$4" ] && awk -v r="$ratio" -v g="$4" 'BEGIN { exit !(r > g) }'; then verdict=missed; fi
}
row 1 "window mapped (ms)" 1000 ""
row 2 "first frame drawn (ms)" 1000 "$goal_first_frame"
row 3 "peak resident memory (KiB)" 1 "$goal_peak_memory"
row 4 "processor time (ms)" 1000 ""
echo "goals $verdict"
