#!/usr/bin/env bash
# Comparing the modes in a real window, each step saved by F9 as evidence:
# C switches the contrast off, 3 and 1 change the mode and the legend, 2
# comes back, 3 draws alpha testing as the menu's choice of it does, C
# switches the contrast on again; V shows the three modes side by side,
# then six views, each the picture a headless run draws for that layout,
# where 1 and C move the outline to the view of the choice, then the single
# view as before; Z shows in the top right box the spot around the focus
# enlarged four times, the focus at the cursor; B shows the choice and the
# one before in turn until pressed again; the six views keep drawing while a
# camera path plays, and D shows their change from frame to frame, black
# once the camera stands; the legend changes with the mode.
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
SCENE=800x360+0+240
LEGEND=420x42+14+66

# Passes when region $3 of pictures $1 and $2 is the same (a check for shoot_until).
matches() {
    DIFFERING=$(region_difference "$1" "$2" "$3")
    [ "$DIFFERING" -lt 50 ]
}

start_demo
win=$(wait_window)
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

# The views, below the legend's bar (78 pixels), each showing the part of
# the single view around the focus: the cursor, here where the headless
# run has it, at the centre. Labels stand in each view's bottom left corner
# and the view of the choice (alpha to coverage, contrast on) is outlined;
# compare what neither covers.
xdotool mousemove --window "$win" 400 299
"$reference_tool" --start 800 600 "$WORK/three.tga" 1 || fail "no headless three views"
"$reference_tool" --start 800 600 "$WORK/six.tga" 2 || fail "no headless six views"
xdotool key v
three=$(shoot)
same "$three" "$WORK/three.tga" 262x460+2+84 "V did not show the three modes side by side (left)"
same "$three" "$WORK/three.tga" 262x460+536+84 "V did not show the three modes side by side (right)"
xdotool key v
six=$(shoot)
same "$six" "$WORK/six.tga" 800x200+0+84 "the second V did not show six views (top row)"
same "$six" "$WORK/six.tga" 262x200+2+345 "the second V did not show six views (bottom row)"
# The outline's left edge, in the bottom row (contrast on) and in the top one.
outline_moved() {
    local d
    d=$(region_difference "$six" "$2" "$3")
    [ "$d" -gt 300 ] || fail "$1 did not outline the view of the choice ($d pixels differ)"
}
xdotool key 1
outline_moved 1 "$(shoot)" 2x200+0+345
xdotool key c
outline_moved C "$(shoot)" 2x200+0+84
xdotool key 2 c
back=$(shoot)
same "$six" "$back" 800x200+0+84 "2 and C did not come back to the six views as they were (top row)"
same "$six" "$back" 2x200+266+345 "2 and C did not outline alpha to coverage with contrast again"
xdotool key v
same "$start" "$(shoot)" $SCENE "the third V did not come back to the single view"

# The loupe: its 200 pixel box 12 pixels from the top right corner holds the
# 50 pixel spot around the focus four times over: at the centre (275 from
# the top, 375 from the left), then where the cursor moves, under the
# legend: the box shows the frame as drawn before the overlay, as the
# headless run draws it.
enlarges() {
    /usr/bin/convert "$WORK/single.tga" -auto-orient -crop "$2" +repage -filter point -resize 400% "$WORK/spot.png"
    /usr/bin/convert "$1" -auto-orient -crop 200x200+588+12 +repage "$WORK/box.png"
    local d
    d=$(/usr/bin/compare -metric AE -fuzz 2% "$WORK/spot.png" "$WORK/box.png" null: 2>&1 || true)
    [ "$d" -lt 50 ] || fail "$3 ($d pixels differ)"
}
xdotool key z
enlarges "$(shoot)" 50x50+375+275 "Z did not show the centre enlarged four times"
xdotool mousemove --window "$win" 200 150
enlarges "$(shoot)" 50x50+175+126 "the loupe did not follow the cursor"
xdotool mousemove --window "$win" 400 299
xdotool key z
same "$start" "$(shoot)" 370x230+430+0 "the second Z did not take the loupe away"

# B: the choice and the one before it (contrast off) in turn; B again stops.
xdotool key b
shoot_until "B did not show the choice before" matches "$plain" $SCENE >/dev/null
shoot_until "B did not come back to the choice" matches "$start" $SCENE >/dev/null
xdotool key b
same "$start" "$(shoot)" $SCENE "the second B did not stop the blink"

# Six views while a camera path plays: the frames go on, and move; D shows
# how much they change, and turns black once the camera stands (the left
# view of the bottom row, clear of its label and of the outline).
/usr/bin/convert -size 800x600 xc:black "$WORK/black.png"
path=$WORK/path.dem
xdotool key Tab
record_flight "$path"
console "demoplay $path"
xdotool key Tab v v
first=$(shoot)
shoot_until "the six views did not move with the camera path" differs_from "$first" 800x240+0+310 >/dev/null
xdotool key d
shoot_until "D did not show the six views changing" differs_from "$WORK/black.png" 262x200+2+345 >/dev/null
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended while the views played a path"
xdotool key Tab
console "demostop"
xdotool key Tab
shoot_until "D of a camera standing still is not black" matches "$WORK/black.png" 262x200+2+345 >/dev/null
xdotool key d

quit_demo
echo "compare modes: ok ($(find "$desktop" -name 'Screenshot*.tga' | wc -l) screenshots)"
