#!/usr/bin/env bash
# Draws the web app's install icons from the program's icon drawing
# (art/icon.svg) at the sizes the web app manifest names. The PNGs are kept
# in the repository; the build never runs this script.
# Needs (Debian): librsvg2-bin (rsvg-convert), imagemagick (convert).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 192 512; do
    rsvg-convert -w "$size" -h "$size" ../../../art/icon.svg -o "/tmp/tevaro-icon-$size.png"
    /usr/bin/convert "/tmp/tevaro-icon-$size.png" -strip -define png:compression-level=9 "PNG32:icon-$size.png"
    rm "/tmp/tevaro-icon-$size.png"
done
ls -l icon-*.png
