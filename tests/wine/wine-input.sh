#!/usr/bin/env bash
# The Windows program's input under wine, as the Linux program's: Ctrl+C in
# the console puts its history on the clipboard, one line each (ended by CR
# LF, which wine hands to X as LF); mouse look turns by the distance the mouse moved (ten 10-pixel moves,
# 0.25 rad with the default speed, read with the console's "angles"); Alt+Enter
# goes fullscreen (the screen's mode) and back to the window it left.
# Usage: wine-input.sh ALPHADEMO_EXE DEMO_DIR (under with-xvfb.sh -s 1024x768x24)
source "$(dirname "$0")/../e2e/ui-lib.sh"
source "$(dirname "$0")/wine-lib.sh"

start_wine
win=$(wait_window)
size=$(window_size "$win")

xdotool key Tab
console "setpos 1 2 3"
console "pos"
# A quick chord: Ctrl is up again before the frame loop takes the C key.
xdotool key ctrl+c
expected=$(printf '>setpos 1 2 3\nCommand OK\n>pos\n1, 2, 3\n' | od -An -c)
copied() { [ "$(clipboard | od -An -c)" = "$expected" ]; }
wait_for copied || fail "the clipboard holds:$(clipboard | od -An -c); expected:$expected"
xdotool key Tab

check_mouse_look "$win" 300 200

xdotool key alt+Return
full=$(wait_window "$win")
[ "$(window_size "$full")" = 1024x768 ] || fail "the fullscreen window is $(window_size "$full"), not 1024x768"
xdotool key alt+Return
back=$(wait_window "$full")
[ "$(window_size "$back")" = "$size" ] || fail "back from fullscreen the window is $(window_size "$back"), not $size"
quit_demo
echo "the Windows program's input under wine: ok"
