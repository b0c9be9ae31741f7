#!/usr/bin/env bash
# Mouse look turns the camera by the distance the mouse moved, however the
# moves arrive: ten 10-pixel moves sent back to back (queued together before
# a frame takes them) turn it as far as one 100-pixel move, 0.25 rad with the
# default speed. The console's "angles" answers, copied with Ctrl+C, give
# the turn.
source "$(dirname "$0")/ui-lib.sh"

start_demo
win=$(wait_window)
xdotool mousemove --window "$win" 400 300
xdotool click 1  # captures the mouse
frames 1
xdotool key Tab
console angles
xdotool key Tab
for _ in $(seq 10); do xdotool mousemove_relative 10 0; done
frames 2
xdotool key Tab
console angles
xdotool key ctrl+c

# The second number of each "angles" answer is the turn about the vertical.
turns() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | awk -F', ' 'NF == 3 { print $2 }'; }
two_answers() { [ "$(turns | wc -l)" -eq 2 ]; }
wait_for two_answers || fail "the clipboard holds: $(xclip -o -selection clipboard 2>/dev/null || true)"
read -r before after <<<"$(turns | tr '\n' ' ')"
awk -v a="$before" -v b="$after" 'BEGIN { t = b - a; exit !(t < -0.2475 && t > -0.2525) }' ||
    fail "the camera turned from $before to $after, expected -0.25 (within 1%)"

xdotool key Escape  # closes the console
xdotool key Escape  # releases the mouse
quit_demo
echo "mouse look: ok"
