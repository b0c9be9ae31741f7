#!/usr/bin/env bash
# The Windows program's input under wine, as the Linux program's: Ctrl+C in
# the console puts its history on the clipboard, one line each (ended by CR
# LF, which wine hands to X as LF); mouse look turns by the distance the mouse moved (ten 10-pixel moves,
# 0.25 rad with the default speed, read with the console's "angles"); Alt+Enter
# goes fullscreen (the screen's mode) and back to the window it left.
# Usage: wine-input.sh ALPHADEMO_EXE DEMO_DIR (under with-xvfb.sh -s 1024x768x24)
source "$(dirname "$0")/../e2e/ui-lib.sh"
source "$(dirname "$0")/wine-lib.sh"

clipboard() { xclip -o -selection clipboard 2>/dev/null | od -An -c || true; }

start_wine
win=$(wait_window)
size=$(window_size "$win")

xdotool key Tab
sleep 0.3
console "setpos 1 2 3"
console "pos"
# A quick chord: Ctrl is up again before the frame loop takes the C key.
xdotool key ctrl+c
expected=$(printf '>setpos 1 2 3\nCommand OK\n>pos\n1, 2, 3\n' | od -An -c)
copied() { [ "$(clipboard)" = "$expected" ]; }
wait_for copied || fail "the clipboard holds:$(clipboard); expected:$expected"
xdotool key Tab

xdotool mousemove --window "$win" 300 200
sleep 0.3
xdotool click 1  # captures the mouse
sleep 0.5
xdotool key Tab
console angles
xdotool key Tab
sleep 0.3
for _ in $(seq 10); do xdotool mousemove_relative 10 0; done
sleep 1
xdotool key Tab
console angles
xdotool key ctrl+c
# The second number of each "angles" answer is the turn about the vertical;
# the last two answers are the two asked here.
turns() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep -A1 '^>angles' | awk -F', ' 'NF == 3 { print $2 }'; }
two_answers() { [ "$(turns | wc -l)" -eq 2 ]; }
wait_for two_answers || fail "the clipboard holds: $(xclip -o -selection clipboard 2>/dev/null || true)"
read -r before after <<<"$(turns | tr '\n' ' ')"
awk -v a="$before" -v b="$after" 'BEGIN { t = b - a; exit !(t < -0.2475 && t > -0.2525) }' ||
    fail "the camera turned from $before to $after, expected -0.25 (within 1%)"
xdotool key Escape  # closes the console
sleep 0.3
xdotool key Escape  # releases the mouse
sleep 0.3

xdotool key alt+Return
full=$(wait_window "$win")
[ "$(window_size "$full")" = 1024x768 ] || fail "the fullscreen window is $(window_size "$full"), not 1024x768"
xdotool key alt+Return
back=$(wait_window "$full")
[ "$(window_size "$back")" = "$size" ] || fail "back from fullscreen the window is $(window_size "$back"), not $size"
quit_demo
echo "the Windows program's input under wine: ok"
