#!/usr/bin/env bash
# The program in a real window: the title shows the client size, the first
# Escape after a click releases the mouse instead of closing, the second
# closes, the program exits 0 and the settings file then holds the eleven
# values. Runs under with-xvfb.sh.
# Usage: window-close.sh ALPHADEMO DEMO_DIR
source "$(dirname "$0")/ui-lib.sh"
export XDG_CONFIG_HOME=$WORK/config

start_demo
win=$(wait_window)
title=$(window_size "$win")
[ "$title" = "800x600" ] || fail "title is '$title', not 800x600"

xdotool mousemove --window "$win" 400 300 click 1
xdotool key Escape
# F9 is answered after the Escape was taken.
frames 1
kill -0 "$DEMO_PID" 2>/dev/null || fail "the first Escape after a click closed the program"
quit_demo

file=$XDG_CONFIG_HOME/Tovek/settings
[ -f "$file" ] || fail "no settings file at $file"
for name in MouseSpeed InvertMouse ShowFPS WindowedLeft WindowedRight WindowedTop WindowedBottom \
            Fullscreen Width Height RefreshRate; do
  grep -Eq "^$name=-?[0-9]+\$" "$file" || fail "settings file lacks $name: $(cat "$file")"
done
[ "$(wc -l <"$file")" -eq 11 ] || fail "settings file holds more than the eleven values: $(cat "$file")"
echo "window-close: passed"
