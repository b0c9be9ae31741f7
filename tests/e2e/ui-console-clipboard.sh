#!/usr/bin/env bash
# A console session typed into the demo; Ctrl+C puts its history on the X
# clipboard, one line each, ended by CR LF.
source "$(dirname "$0")/ui-lib.sh"

start_demo
wait_window >/dev/null

xdotool key Tab
console "setpos 1 2 3"
console "pos"
# A quick chord: Ctrl is up again before the frame loop takes the C key.
xdotool key ctrl+c

expected=$(printf '>setpos 1 2 3\r\nCommand OK\r\n>pos\r\n1, 2, 3\r\n' | od -An -c)
copied() { [ "$(clipboard | od -An -c)" = "$expected" ]; }
wait_for copied || fail "clipboard holds:$(clipboard | od -An -c); expected:$expected"

xdotool key Escape  # closes the console
quit_demo
echo "console clipboard: ok"
