#!/usr/bin/env bash
# Listens to the window as a blind user would: Orca with speech-dispatcher and
# espeak-ng reads it on an X server and a D-Bus session of its own, keys come
# from xdotool, and what Orca said is taken from its debug output. Checks the
# phrases a user must hear: each field's whole value on arrival, once; a
# typed value that makes the values unrealistic, and the results when they
# are realistic again; a slider's step with its value and unit, the power
# trim's step with the power it gave, each followed by the results and
# nothing else; the trim's value through AT-SPI, read and set.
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
for _ in $(seq 300); do window=$(xdotool search --name '^Tevaro$' 2>/dev/null | head -1) && [ -n "$window" ] && break; sleep 0.1; done
[ -n "$window" ] || fail "the window did not appear within 30 s"
# The window registers its accessible objects (slowly on a busy machine or
# under the sanitizers): its first field is in the accessible tree before
# the window takes the focus.
registered=""
for _ in $(seq 60); do
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_place.py" Tevaro "Sperrschichttemperatur ϑj" \
        >/dev/null 2>&1 && registered=1 && break
    sleep 0.5
done
[ -n "$registered" ] || fail "the window's fields did not reach the accessible tree within 30 s"
sleep 1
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
# RthjG's slider, reached by the mouse, stepped by a key: its value, then
# the results, and nothing else (its position is told by its value alone).
results_at() {
    echo "Wärmewiderstand des Kühlkörpers höchstens $1 Kelvin pro Watt, Temperaturerhöhung $2 Grad Celsius, Kühlkörpertemperatur höchstens $3 Grad Celsius"
}
slider="Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler"
place=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_place.py" Tevaro "$slider") ||
    fail "no slider $slider in the accessible tree"
click_at $place
expect_spoken "$(results_at 1,20 60 90)" "the results after RthjG's slider clicked down"
key Right
expect_spoken "0,5 Kelvin pro Watt" "RthjG's slider stepped back"
expect_spoken "$(results_at 1,10 55 85)" "the results after RthjG's slider stepped back"
expect_only_spoken "RthjG's slider stepped back" "0,5 Kelvin pro Watt" "$(results_at 1,10 55 85)"
# The power's trim, given the focus, stepped by a key: the
# power it gave, then the results; nothing as it springs back to zero.
trim="Verlustleistung PV Feinabgleich um bis zu 20 Watt"
# (Focused through AT-SPI: a click on its thumb at times goes unheard while
# the results of the step before are still being said.)
quiet
set_mark
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_focus.py" Tevaro "$trim" ||
    fail "the trim could not be focused through AT-SPI"
expect_spoken "$trim, Verlustleistung PV 50 Watt" "the trim arrived at"
key Right
expect_spoken "Verlustleistung PV 51 Watt" "the trim stepped up"
expect_spoken "$(results_at 1,05 53 83)" "the results after the trim stepped up"
since_mark | grep -qxE "(notification |Benachrichtigung )?0 Watt\.?" && fail "Orca said \"0 Watt\" as the trim sprang back"
expect_only_spoken "the trim stepped up" "Verlustleistung PV 51 Watt" "$(results_at 1,05 53 83)"
# Any other assistive tool finds the trim's position, range and step through
# AT-SPI, and a position set there moves it as a user's move does.
value=$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_value.py" Tevaro "$trim")
[ "$value" = "0 -20 20 1" ] || fail "the trim's value through AT-SPI is \"$value\", not \"0 -20 20 1\""
quiet
set_mark
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/accessible_value.py" Tevaro "$trim" 5 >/dev/null ||
    fail "the trim's value could not be set through AT-SPI"
expect_spoken "$(results_at 0,82 45 75)" "the results after the trim was set to +5 through AT-SPI"
expect_only_spoken "the trim set to +5 through AT-SPI" "Verlustleistung PV 56 Watt" "$(results_at 0,82 45 75)"
echo "heard:"; spoken_lines | sed 's/^/  /'
