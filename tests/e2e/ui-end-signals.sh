#!/usr/bin/env bash
# TERM, INT (Ctrl+C in a terminal) and HUP end the demo as a close of its
# window does: it exits 0, the camera path being recorded is put in place
# whole (no hidden temporary file stays beside it) and the settings are
# saved. The next start plays each path.
source "$(dirname "$0")/ui-lib.sh"
# With job control a background job keeps the default action for INT, as a
# program started from a terminal has it.
set -m

settings=$HOME/.config/Tovek/settings
for signal in TERM INT HUP; do
    rm -f "$settings"
    start_demo
    wait_window >/dev/null
    xdotool key Tab
    console "demorec path-$signal"
    xdotool key Tab
    xdotool keydown Up
    frames 5
    kill -s "$signal" "$DEMO_PID"
    wait_demo_end "SIG$signal"
    xdotool keyup Up
    size=$(stat -c %s "$RUN_DIR/path-$signal" 2>/dev/null || echo 0)
    [ "$size" -ge 48 ] && [ $((size % 24)) -eq 0 ] || fail "SIG$signal left a path of $size bytes"
    left=$(find "$RUN_DIR" -maxdepth 1 -name '.*' -printf '%f ')
    [ -z "$left" ] || fail "SIG$signal left beside the path: $left"
    grep -q "^WindowedRight=" "$settings" 2>/dev/null || fail "SIG$signal did not save the settings"
done

start_demo
wait_window >/dev/null
xdotool key Tab
for signal in TERM INT HUP; do console "demoplay path-$signal"; done
console "demostop"
xdotool key ctrl+c
played() { [ "$(clipboard | grep -c '^Demo play initialized: ')" -eq 3 ]; }
wait_for played || fail "the paths did not play: $(clipboard)"
xdotool key Escape
quit_demo
echo "end signals: ok"
