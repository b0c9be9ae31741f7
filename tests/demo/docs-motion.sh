#!/bin/sh
# The README's motion picture: for each mode (rows) with alpha contrast off
# and on (columns), the far fences of the change between two frames a third
# of a pixel apart (demo_motion's TGA files, rows bottom up), enlarged three
# times with the pixels kept square, each labelled.
# Usage: docs-motion.sh CONVERT FOLDER OUT.png
set -eu
convert=$1 folder=$2 out=$3
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
rows=
for mode in alpha-blend:"Alpha blend" alpha-to-coverage:"Alpha to coverage" alpha-testing:"Alpha testing"; do
  file=${mode%%:*} label=${mode#*:}
  for contrast in off on; do
    variant=
    [ "$contrast" = on ] && variant=-contrast
    "$convert" "$folder/$file$variant-motion.tga" -auto-orient -crop 106x80+266+170 +repage -filter point \
      -resize 300% -font "$font" -pointsize 12 -fill white -undercolor '#202020' -gravity northwest \
      -annotate +4+4 "$label, contrast $contrast" -bordercolor '#202020' -border 4 "PNG24:$folder/$file-$contrast.png"
  done
  "$convert" "$folder/$file-off.png" "$folder/$file-on.png" +append "PNG24:$folder/$file-row.png"
  rows="$rows $folder/$file-row.png"
done
# shellcheck disable=SC2086
"$convert" $rows -append -strip "PNG24:$out"
