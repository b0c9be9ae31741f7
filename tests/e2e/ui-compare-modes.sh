#!/usr/bin/env bash
# Comparing the modes in a real window, each step saved by F9 as evidence:
# C switches the contrast off, 3 and 1 change the mode and the legend, 2
# comes back, 3 draws alpha testing as the menu's choice of it does, C
# switches the contrast on again; V shows the three modes
# side by side, then six views, each the picture a headless run draws for
# that layout, then the single view as before; Z shows in the top right
# box the centre of the frame enlarged four times; the six views keep
# drawing while a camera path plays; the legend changes with the mode.
# Usage: ui-compare-modes.sh ALPHADEMO DEMO_DIR DEMO_SCREENSHOTS (under with-xvfb.sh)
reference_tool=$3
source "$(dirname "$0")/ui-lib.sh"

desktop=$HOME/Desktop
mkdir -p "$desktop"

# Fails with $4 unless region $3 of pictures $1 and $2 is the same, or
# unless it changed between them.
same() {
    local d
    d=$(region_difference "$1" "$2" "$3")
    [ "$d" -lt 50 ] || fail "$4 ($d pixels differ)"
}
changed() {
    local d
    d=$(region_difference "$1" "$2" "$3")
    [ "$d" -gt 500 ] || fail "$4 (only $d pixels differ)"
}

# Below the counter and the legend; the legend's first two lines (mode and
# contrast, the measured quad time with the sample count).
SCENE=800x370+0+230
LEGEND=420x42+14+66

start_demo
wait_window >/dev/null
start=$(shoot)
"$reference_tool" --start 800 600 "$WORK/single.tga" || fail "no headless reference picture"
same "$start" "$WORK/single.tga" $SCENE "the start is not alpha to coverage with contrast"

# With contrast on the three modes look nearly alike; without it they differ.
xdotool key c
plain=$(shoot)
changed "$start" "$plain" $SCENE "C did not switch the contrast off"
xdotool key 3
testing=$(shoot)
changed "$plain" "$testing" $SCENE "3 did not change the mode"
changed "$plain" "$testing" $LEGEND "the legend did not follow 3"
xdotool key 1
changed "$testing" "$(shoot)" $SCENE "1 did not change the mode"
xdotool key 2
same "$plain" "$(shoot)" $SCENE "2 did not come back to alpha to coverage"
xdotool key F1 Right F1
same "$testing" "$(shoot)" $SCENE "the menu's alpha testing is not what 3 drew"
xdotool key 2 c
same "$start" "$(shoot)" $SCENE "C again did not switch the contrast back on"

# The views: labels stand in each view's bottom left corner, the legend
# over the top left one; compare what neither covers.
"$reference_tool" --start 800 600 "$WORK/three.tga" 1 || fail "no headless three views"
"$reference_tool" --start 800 600 "$WORK/six.tga" 2 || fail "no headless six views"
xdotool key v
three=$(shoot)
same "$three" "$WORK/three.tga" 800x320+0+225 "V did not show the three modes side by side"
xdotool key v
six=$(shoot)
same "$six" "$WORK/six.tga" 370x240+430+10 "the second V did not show six views (top row)"
same "$six" "$WORK/six.tga" 800x240+0+310 "the second V did not show six views (bottom row)"
xdotool key v
same "$start" "$(shoot)" $SCENE "the third V did not come back to the single view"

# The loupe: its 200 pixel box 12 pixels from the top right corner holds the
# 50 pixel centre of the frame (275 from the top, 375 from the left) four times over.
xdotool key z
loupe=$(shoot)
/usr/bin/convert "$start" -auto-orient -crop 50x50+375+275 +repage -filter point -resize 400% "$WORK/centre.png"
/usr/bin/convert "$loupe" -auto-orient -crop 200x200+588+12 +repage "$WORK/box.png"
enlarged=$(/usr/bin/compare -metric AE -fuzz 2% "$WORK/centre.png" "$WORK/box.png" null: 2>&1 || true)
[ "$enlarged" -lt 50 ] || fail "Z did not show the centre enlarged four times ($enlarged pixels differ)"
xdotool key z
same "$start" "$(shoot)" 370x230+430+0 "the second Z did not take the loupe away"

# Six views while a camera path plays: the frames go on, and move.
path=$WORK/path.dem
xdotool key Tab
record_flight "$path"
console "demoplay $path"
xdotool key Tab v v
first=$(shoot)
shoot_until "the six views did not move with the camera path" differs_from "$first" 800x240+0+310 >/dev/null
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended while the views played a path"
xdotool key Tab
console "demostop"
xdotool key Tab

quit_demo
echo "compare modes: ok ($(find "$desktop" -name 'Screenshot*.tga' | wc -l) screenshots)"
