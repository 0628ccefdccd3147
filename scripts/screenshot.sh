#!/usr/bin/env bash
# Takes the screenshot that software centres show (named in the AppStream
# metainfo): the real program on an X server of its own (Xvfb), at device
# pixel ratio 2 so that it stays sharp on high-DPI screens, its window alone.
#   scripts/screenshot.sh [BUILD_DIR]     (default: build)
# Writes packaging/linux/screenshots/main-window.png; commit it, and publish
# it at the address the metainfo names.
# Needs (Debian): xvfb, x11-utils (xwininfo), imagemagick (import).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
out=$root/packaging/linux/screenshots/main-window.png

fail() { echo "screenshot.sh: $*" >&2; exit 1; }
for tool in Xvfb xwininfo import; do
    command -v "$tool" >/dev/null || fail "$tool not found (Debian: xvfb, x11-utils, imagemagick)"
done
[ -x "$build/tevaro" ] && [ -x "$build/tests/x11_window" ] || fail "build the program and its tests in $build first"

source "$root/tests/testkit/own_display.sh"
OWN_DISPLAY_SCREEN=1024x768x24 start_own_display
work=$(mktemp -d)
app=
trap '[ -n "$app" ] && kill $app 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A light desktop with no theme, German number format, the text cursor still.
env -u QT_QPA_PLATFORMTHEME -u QT_STYLE_OVERRIDE XDG_RUNTIME_DIR="$work/runtime" LC_ALL=de_DE.UTF-8 \
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=2 "$build/tevaro" &
app=$!
"$build/tests/x11_window" wait Tevaro 20 || fail "the window did not appear"
sleep 1
window=$(xwininfo -name Tevaro | awk '/Window id:/ { print $4 }')
[ -n "$window" ] || fail "no window id"
mkdir -p "$(dirname "$out")"
import -window "$window" -strip -define png:compression-level=9 "$out"
"$build/tests/x11_window" close Tevaro
wait $app || true
app=
identify "$out" 2>/dev/null || ls -l "$out"
