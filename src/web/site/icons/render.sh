#!/usr/bin/env bash
# Draws the web app's install icons from the program's icon drawing
# (art/icon.svg) at the sizes the web app manifest names, and the maskable
# icon: the drawing inside the central 80 % circle that any mask leaves
# whole, on the window's colour. The PNGs are kept in the repository; the
# build never runs this script.
# Needs (Debian): librsvg2-bin (rsvg-convert), imagemagick (convert).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
drawing=../../../art/icon.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" "$drawing" -o "$work/icon-$size.png"
    /usr/bin/convert "$work/icon-$size.png" -strip -define png:compression-level=9 "PNG32:icon-$size.png"
done

# The drawing reaches into its corners, 1.05 times its half width from the
# middle; at 72 % of the icon it ends at 0.76 of the half width, inside the
# safe zone's 0.8.
size=512
drawn=$((size * 72 / 100))
# The window's colour, from the window table.
window_colour=$(sed -n 's/.*kWindowColor = 0x\([0-9A-Fa-f]\{6\}\).*/#\1/p' ../../form/window_table.h)
[ -n "$window_colour" ] || { echo "render.sh: no kWindowColor in src/form/window_table.h" >&2; exit 1; }
rsvg-convert -w "$drawn" -h "$drawn" "$drawing" -o "$work/drawn.png"
/usr/bin/convert -size "${size}x${size}" "xc:$window_colour" "$work/drawn.png" -gravity center -composite \
    -strip -define png:compression-level=9 "PNG24:icon-maskable-$size.png"
ls -l icon-*.png
