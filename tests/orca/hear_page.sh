#!/usr/bin/env bash
# Listens to the page as a blind user would: the built site, served on
# 127.0.0.1, in Debian's Chromium (German, with its accessibility on) on an
# X server of its own, read by Orca with speech-dispatcher and espeak-ng in a
# D-Bus session of its own (orca_session.sh). Keys and clicks come from
# xdotool; what Orca said is taken from its debug output (speech_log.sh).
# DevTools serves only to wait until the program has attached to the page.
# Checks the phrases a user must hear: a field's whole value on arrival,
# once; the warning after a typed value, once; the results with their units
# in words after a change; a slider's step with its value and unit; the
# notice of a link that could not be read.
# Run inside dbus-run-session.   Usage: hear_page.sh NODE SITE_DIR
set -u
node=$1 site=$2
here=$(dirname "${BASH_SOURCE[0]}")

# What Orca must say. The values and unit words are those of the page's
# starting values (ϑj 160, RthjG 0,5, PV 50, ...).
junction_value="160"
resistance_value="0,5"
power_value="50"
ambient_value="30"
case_to_sink_value="1"
warning="Werte unrealistisch"
results_phrases=("1,10 Kelvin pro Watt" "55 Grad Celsius" "85 Grad Celsius")
slider_name="Wärmewiderstand Sperrschicht–Gehäuse RthjG Schieberegler"  # the start of the slider's accessible name
slider_step="0,5 Kelvin pro Watt"  # its value after a step back and a Right key
link_notice="Der Link ließ sich nicht lesen: Max. zulässige Sperrschichttemperatur „tj=abc“ ist keine Zahl"

fail() { echo "FAIL: $*"; [ -n "${ORCA_LOG_KEEP:-}" ] && cp "$orca_log" "$ORCA_LOG_KEEP"; [ -n "${orca_log:-}" ] && grep -a "SPEECH OUTPUT" "$orca_log" | sed 's/^/  /'; exit 1; }
source "$here/orca_session.sh"
source "$here/speech_log.sh"
overtaken_selection=1  # Chromium tells of a selection before the focus
browser="" server=""
export OWN_DISPLAY_SCREEN=1024x768x24
start_orca_session
trap 'kill $browser $server 2>/dev/null; wait $browser 2>/dev/null; stop_orca_session' EXIT

"$node" "$here/../../src/web/site/serve.mjs" "$site" >"$work/serve.out" 2>&1 &
server=$!
url=""
for _ in $(seq 200); do url=$(grep -m1 '^http://' "$work/serve.out") && break; sleep 0.1; done
[ -n "$url" ] || fail "the site was not served within 20 s: $(cat "$work/serve.out")"

# Chromium in German (the language of its user interface and of the page's
# number conventions), with a profile of its own and no first-run prompts;
# without its sandbox only as root, where the sandbox cannot start.
no_sandbox=()
[ "$(id -u)" -eq 0 ] && no_sandbox=(--no-sandbox)
profile="$work/chromium"
LANGUAGE=de /usr/bin/chromium "${no_sandbox[@]}" --force-renderer-accessibility --lang=de \
    --user-data-dir="$profile" --no-first-run --no-default-browser-check --disable-sync \
    --password-store=basic --disable-features=Translate --remote-debugging-port=0 \
    --window-position=0,0 --window-size=1024,768 "$url" >"$work/chromium.log" 2>&1 &
browser=$!
port=""
for _ in $(seq 300); do port=$(head -1 "$profile/DevToolsActivePort" 2>/dev/null) && [ -n "$port" ] && break; sleep 0.1; done
[ -n "$port" ] || fail "Chromium opened no DevTools port within 30 s: $(tail -5 "$work/chromium.log")"
"$node" "$here/page_attached.mjs" "$port" 30 || fail "the program did not attach to the page within 30 s"
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --class chromium 2>/dev/null | tail -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "Chromium's window was not visible within 10 s"
xdotool windowfocus --sync "$window"

# The page opens with the focus in ϑj; each field arrived at says its whole
# value once.
key Tab
expect_spoken_once "$resistance_value" "RthjG arrived at by Tab"
key shift+Tab
expect_spoken_once "$junction_value" "ϑj arrived at by Shift+Tab"
key Tab Tab
expect_spoken_once "$power_value" "PV arrived at by Tab"
# PV 500 makes the values unrealistic, said once; PV 50 makes them realistic.
type_text 500
expect_spoken_once "$warning" "the warning after PV 500"
# A repeat, should the region be filled again, comes within a second or so.
sleep 2
expect_spoken_once "$warning" "the warning after PV 500, two seconds on"
key BackSpace
for phrase in "${results_phrases[@]}"; do expect_spoken "$phrase" "the results after PV 50"; done
for value in "$ambient_value" "$case_to_sink_value"; do
    key Tab
    expect_spoken_once "$value" "a field arrived at by Tab"
done
# RthjG's slider, reached by the mouse (a press on its back arrow), stepped
# forward by a key.
place=$(/usr/bin/python3 "$here/accessible_place.py" Chromium "$slider_name") ||
    fail "no slider \"$slider_name\" in the page's accessible tree"
click_at $place
key Right
expect_spoken "$slider_step" "RthjG's slider stepped forward"
# A link whose value cannot be read, typed into the address bar: the page
# loads again and says so above the window, as an alert. Loading and
# starting the page on a busy machine may take longer than one wait.
key ctrl+l
type_text "${url}#tj=abc"
key Return
for _ in 1 2; do heard "$link_notice" && break; done
expect_spoken "$link_notice" "the notice of a link that could not be read"
echo "heard:"; spoken_lines | sed 's/^/  /'
