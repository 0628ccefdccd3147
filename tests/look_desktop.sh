#!/usr/bin/env bash
# The window on an X server of its own (Xvfb), as the desktop shows it: once
# with no platform theme (a light desktop), saving its grab, then with Qt's
# GTK platform theme and the dark Adwaita theme, compared with the first.
# Both times every field's text must stand out from its background.
#   tests/look_desktop.sh TEST_WINDOW_LOOK
set -u
test_window_look=$1

fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/testkit/own_display.sh"
start_own_display
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME WAYLAND_DISPLAY

echo "--- light desktop"
TEVARO_LOOK_SAVE="$work/light.png" "$test_window_look" desktopLook || fail "on a light desktop"
echo "--- GTK dark theme"
QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark TEVARO_EXPECT_DARK_DESKTOP=1 \
    TEVARO_LOOK_REFERENCE="$work/light.png" "$test_window_look" desktopLook || fail "under the GTK dark theme"
