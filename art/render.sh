#!/usr/bin/env bash
# Regenerates the raster artwork from the SVG drawings in this folder.
# The rasters are kept in the repository; the build never runs this script.
#
# Needs (Debian): apt-get install -y librsvg2-bin imagemagick
#   rsvg-convert  draws the SVGs (text, gradients, masks)
#   convert       reduces colours, writes the JPEG and the Windows .ico
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

RSVG=${RSVG:-rsvg-convert}
# Call ImageMagick by its full path so that no other "convert" on PATH is picked up.
IM=${IM:-/usr/bin/convert}

for tool in "$RSVG" "$IM"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "render.sh: $tool not found" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Banner: 370 x 57, JPEG quality 85, no metadata.
"$RSVG" -w 370 -h 57 banner.svg -o "$tmp/banner.png"
"$IM" "$tmp/banner.png" -background white -alpha remove -alpha off \
      -strip -sampling-factor 4:4:4 -quality 85 banner.jpg

# Icons: 16-colour palette with on/off transparency.
# 16 x 16 comes from the hand-placed pixel drawing, 32 x 32 from the scalable one.
"$RSVG" -w 16 -h 16 icon-16.svg -o "$tmp/icon-16.png"
"$RSVG" -w 32 -h 32 icon.svg    -o "$tmp/icon-32.png"
for s in 16 32; do
    "$IM" "$tmp/icon-$s.png" -strip -colors 16 "PNG8:icon-$s.png"
done

# Windows icon with both sizes.
"$IM" icon-16.png icon-32.png tevaro.ico

ls -l banner.jpg icon-16.png icon-32.png tevaro.ico
