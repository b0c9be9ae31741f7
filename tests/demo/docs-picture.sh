#!/bin/sh
# One picture of the README: a frame of the demo (TGA, rows bottom up) with
# its label above and, below, three-times enlargements of the fences across
# the passage and of the grate on the right wall, pixels kept square.
# Usage: docs-picture.sh CONVERT FRAME.tga LABEL OUT.png
set -eu
convert=$1 frame=$2 label=$3 out=$4
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
upright=$out.frame.png
"$convert" "$frame" -auto-orient -strip "PNG24:$upright"
inset() {
  "$convert" "$upright" -crop "$1" +repage -filter point -resize 300% \
    -font "$font" -pointsize 14 -fill white -undercolor '#202020' -gravity northwest -annotate +4+4 "$2" \
    "PNG24:$3"
}
inset 106x80+266+170 'far fences x3' "$out.fences.png"
inset 106x80+428+170 'side grate x3' "$out.grate.png"
"$convert" -size 640x30 xc:'#202020' -font "$font" -pointsize 18 -fill white -gravity west \
  -annotate +10+0 "$label" "$upright" \
  \( "$out.fences.png" "$out.grate.png" -background '#202020' -gravity center +append -extent 640x240 \) \
  -background '#202020' -append -strip "PNG24:$out"
rm -f "$upright" "$out.fences.png" "$out.grate.png"
