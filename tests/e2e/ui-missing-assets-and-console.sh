#!/usr/bin/env bash
# What the demo tells the user. Without its model and font it still opens
# its window, names both files with the reason on stderr and in the console
# history (Ctrl+C copies it), and exits 0. With them, "setpos nan 0 0" is
# refused with "Bad number" and "pos" still answers the start position; Up
# recalls the last line entered, and an unknown command points to help.
source "$(dirname "$0")/ui-lib.sh"

# The model and the font taken away: Models and Textures become folders of
# the test's own, without Map.tmdl and without Fonts.
model_line='Couldn'"'"'t load "../Models/Corridor/Map.tmdl" (No such file or directory): the corridor is not drawn'
font_line='Couldn'"'"'t load "../Textures/Fonts/Future.font" (No such file or directory): no text is drawn'
textures=$(readlink "$WORK/data/Textures")
rm "$WORK/data/Models" "$WORK/data/Textures"
mkdir -p "$WORK/data/Models/Corridor" "$WORK/data/Textures"
for f in "$textures"/*.dds; do ln -s "$f" "$WORK/data/Textures/"; done

start_demo
wait_window >/dev/null
grep -qxF "$model_line" "$WORK/demo.out" || fail "stderr does not name the missing model"
grep -qxF "$font_line" "$WORK/demo.out" || fail "stderr does not name the missing font"
xdotool key Tab ctrl+c
expected=$(printf '%s\r\n%s\r\n' "$model_line" "$font_line")
copied() { [ "$(clipboard)" = "$expected" ]; }
wait_for copied || fail "the console history holds: $(clipboard)"
xdotool key Tab
quit_demo

# The whole data again, for the console.
rm -r "$WORK/data/Models" "$WORK/data/Textures"
ln -s "$(dirname "$DEMO_DIR")/Models" "$(dirname "$DEMO_DIR")/Textures" "$WORK/data/"
start_demo
wait_window >/dev/null
xdotool key Tab
console "setpos nan 0 0"
console "pos"
xdotool key Up Up Return
console "frobnicate"
xdotool key ctrl+c
expected=$(printf '>setpos nan 0 0\r\nBad number\r\n>pos\r\n-500, -64, 0\r\n>setpos nan 0 0\r\nBad number\r\n>frobnicate\r\nUnknown command (type help)\r\n')
wait_for copied || fail "the console history holds: $(clipboard)"
xdotool key Escape
quit_demo
echo "missing assets named, nan refused, history recalled: ok"
