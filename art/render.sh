#!/usr/bin/env bash
# Regenerates the raster artwork from the SVG drawings in this folder.
# The rasters are kept in the repository; the build never runs this script.
#
# Needs (Debian): apt-get install -y librsvg2-bin imagemagick
#   rsvg-convert  draws the SVGs (text, gradients, masks)
#   convert       reduces colours, writes the rasters and the Windows .ico
#
# Every picture is drawn from its SVG at the size it is shown at, once for
# each device pixel ratio the window picks from ("@2x", "@3x"), so that a
# high-DPI screen gets the drawing's own detail and not an enlarged picture.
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

# Banner: 370 x 57 at 1x, then 2x and 3x; opaque, kept as JPEG (quality 90,
# no chroma subsampling). The desktop build decodes it once into plain PPM
# (art/jpeg_to_ppm.cpp), which the window reads at start without an image
# plugin; the browser edition sends the JPEGs as they are.
banner_width=370 banner_height=57
for ratio in 1 2 3; do
    name=banner.jpg
    [ "$ratio" = 1 ] || name="banner@${ratio}x.jpg"
    "$RSVG" -w $((banner_width * ratio)) -h $((banner_height * ratio)) banner.svg -o "$tmp/banner.png"
    "$IM" "$tmp/banner.png" -background white -alpha remove -alpha off -strip \
          -sampling-factor 4:4:4 -quality 90 "$name"
done

# Icons. 16 x 16 comes from the hand-placed pixel drawing, all other sizes
# from the scalable one. The two small ones keep a 16-colour palette with
# on/off transparency; from 48 on they are full colour with soft edges.
# These files are the desktop's icon set (packaging/install.cmake installs
# every icon-N.png found here) and the window's icon.
"$RSVG" -w 16 -h 16 icon-16.svg -o "$tmp/icon-16.png"
"$RSVG" -w 32 -h 32 icon.svg    -o "$tmp/icon-32.png"
for s in 16 32; do
    "$IM" "$tmp/icon-$s.png" -strip -colors 16 "PNG8:icon-$s.png"
done
for s in 48 64 128 256; do
    "$RSVG" -w $s -h $s icon.svg -o "$tmp/icon-$s.png"
    "$IM" "$tmp/icon-$s.png" -strip -define png:compression-level=9 "PNG32:icon-$s.png"
done

# Windows icon with the sizes Explorer asks for most.
"$IM" icon-16.png icon-32.png icon-48.png icon-256.png tevaro.ico

ls -l banner*.jpg icon-*.png tevaro.ico
