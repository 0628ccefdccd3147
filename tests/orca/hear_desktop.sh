#!/usr/bin/env bash
# Listens to the window as a blind user would: Orca with speech-dispatcher and
# espeak-ng reads it on an X server and a D-Bus session of its own, keys come
# from xdotool, and what Orca said is taken from its debug output. Checks the
# phrases a user must hear: each field's whole value on arrival, once; a
# typed value that makes the values unrealistic, and the results when they
# are realistic again; a slider's step with its value and unit.
# Run inside dbus-run-session.
set -u
tevaro=$1
fail() { echo "FAIL: $*"; [ -n "${ORCA_LOG_KEEP:-}" ] && cp "$orca_log" "$ORCA_LOG_KEEP"; [ -n "${orca_log:-}" ] && grep -a "SPEECH OUTPUT" "$orca_log" | sed 's/^/  /'; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/orca_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/speech_log.sh"
start_orca_session
trap 'kill $app 2>/dev/null; stop_orca_session' EXIT

LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb "$tevaro" &
app=$!
window=""
for _ in $(seq 100); do window=$(xdotool search --name '^Tevaro$' 2>/dev/null | head -1) && [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || fail "the window did not appear"
sleep 3  # the window registers its accessible objects
xdotool windowfocus --sync "$window"

# Arriving at each field of the ring says its whole value once; typing in
# PV makes the values unrealistic and realistic again.
expect_spoken_once "160" "ϑj as the window opens"
key Tab
expect_spoken_once "0,5" "RthjG arrived at by Tab"
key Tab
expect_spoken_once "50" "PV arrived at by Tab"
type_text 500
expect_spoken_once "Werte unrealistisch" "the warning after PV 500"
key BackSpace
expect_spoken "Wärmewiderstand des Kühlkörpers höchstens 1,10 Kelvin pro Watt, Temperaturerhöhung 55 Grad Celsius, Kühlkörpertemperatur höchstens 85 Grad Celsius" \
    "the results after PV 50"
for value in "30" "1"; do
    key Tab
    expect_spoken_once "$value" "a field arrived at by Tab"
done
key Up
expect_spoken_once "30" "ϑu arrived at by Up"
# RthjG's slider, reached by the mouse, stepped by a key.
slider="Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler"
place=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_place.py" Tevaro "$slider") ||
    fail "no slider $slider in the accessible tree"
click_at $place
key Right
expect_spoken "0,5 Kelvin pro Watt" "RthjG's slider stepped back"
echo "heard:"; spoken_lines | sed 's/^/  /'
