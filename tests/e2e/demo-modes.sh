#!/usr/bin/env bash
# The demo in a real window: it starts in "Alpha to coverage" with alpha
# contrast on (its first screenshot, F9 into the desktop folder, is the
# picture a headless start draws in that mode), F1 opens the menu (seen on
# the X screen: the menu takes F9 while it is open), Right on the first item
# switches the mode, and the mode reached by Right, Right (clamped at "Alpha
# testing"), Left draws the start picture again. Escape closes.
# Usage: demo-modes.sh ALPHADEMO DEMO_DIR DEMO_SCREENSHOTS (under with-xvfb.sh)
reference_tool=$3
source "$(dirname "$0")/ui-lib.sh"

desktop=$HOME/Desktop
mkdir -p "$desktop"

# The scene below the frame-rate counter and the legend, as the screen
# shows it, of a screenshot.
scene() {
    /usr/bin/convert "$1" -auto-orient -crop 800x370+0+230 +repage "$WORK/scene-$(basename "$1").png"
    echo "$WORK/scene-$(basename "$1").png"
}

# Pixels that differ between two scenes by more than a rounding step.
differing() {
    /usr/bin/compare -metric AE -fuzz 2% "$(scene "$1")" "$(scene "$2")" null: 2>&1 || true
}

start_demo
wait_window >/dev/null
start=$(shoot)
mean=$(/usr/bin/convert "$start" -colorspace Gray -format '%[fx:mean]' info:)
colours=$(/usr/bin/convert "$start" -format '%k' info:)
awk -v m="$mean" -v c="$colours" 'BEGIN { exit !(m > 0.08 && c > 500) }' ||
    fail "the first screenshot looks empty (mean $mean, $colours colours)"
"$reference_tool" --start 800 600 "$WORK/start.tga" || fail "no headless reference picture"
[ "$(differing "$start" "$WORK/start.tga")" -lt 50 ] ||
    fail "the start is not alpha to coverage with contrast ($(differing "$start" "$WORK/start.tga") pixels differ)"

grab_screen "$WORK/before.png"
xdotool key F1
wait_for screen_differs_from "$WORK/before.png" 500 || fail "F1 showed no menu ($DIFFERING pixels changed)"

xdotool key Right F1
other=$(shoot)
[ "$(differing "$start" "$other")" -gt 500 ] || fail "Right on the first item did not change the mode"

xdotool key F1 Right Left F1
back=$(shoot)
[ "$(differing "$start" "$back")" -lt 50 ] ||
    fail "the mode below the last is not the start mode ($(differing "$start" "$back") pixels differ)"

quit_demo
echo "demo modes: ok"
