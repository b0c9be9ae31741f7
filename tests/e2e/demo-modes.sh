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

# Saves the next screenshot and waits until it is there.
shoot() {
    local file=$desktop/Screenshot$1.tga
    xdotool key F9
    wait_for test -s "$file" || fail "no $file"
    sleep 0.5
}

# The scene below the frame-rate counter and the legend, as the screen
# shows it, of a screenshot by number or of a file.
scene() {
    local file=$desktop/Screenshot$1.tga
    [ -f "$file" ] || file=$1
    /usr/bin/convert "$file" -auto-orient -crop 800x370+0+230 +repage "$WORK/scene-$(basename "$1").png"
    echo "$WORK/scene-$(basename "$1").png"
}

# Pixels that differ between two scenes by more than a rounding step.
differing() {
    /usr/bin/compare -metric AE -fuzz 2% "$(scene "$1")" "$(scene "$2")" null: 2>&1 || true
}

start_demo
wait_window >/dev/null
sleep 1
shoot 00
mean=$(/usr/bin/convert "$desktop/Screenshot00.tga" -colorspace Gray -format '%[fx:mean]' info:)
colours=$(/usr/bin/convert "$desktop/Screenshot00.tga" -format '%k' info:)
awk -v m="$mean" -v c="$colours" 'BEGIN { exit !(m > 0.08 && c > 500) }' ||
    fail "the first screenshot looks empty (mean $mean, $colours colours)"
"$reference_tool" --start 800 600 "$WORK/start.tga" || fail "no headless reference picture"
[ "$(differing 00 "$WORK/start.tga")" -lt 50 ] ||
    fail "the start is not alpha to coverage with contrast ($(differing 00 "$WORK/start.tga") pixels differ)"

/usr/bin/import -window root "$WORK/before.png"
xdotool key F1
sleep 0.5
/usr/bin/import -window root "$WORK/menu.png"
shown=$(/usr/bin/compare -metric AE -fuzz 10% "$WORK/before.png" "$WORK/menu.png" null: 2>&1 || true)
[ "$shown" -gt 500 ] || fail "F1 showed no menu ($shown pixels changed)"

xdotool key Right
sleep 0.3
xdotool key F1
sleep 0.5
shoot 01
[ "$(differing 00 01)" -gt 500 ] || fail "Right on the first item did not change the mode"

xdotool key F1
sleep 0.3
xdotool key Right
sleep 0.3
xdotool key Left
sleep 0.3
xdotool key F1
sleep 0.5
shoot 02
[ "$(differing 00 02)" -lt 50 ] || fail "the mode below the last is not the start mode ($(differing 00 02) pixels differ)"

quit_demo
echo "demo modes: ok"
