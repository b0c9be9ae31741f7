#!/usr/bin/env bash
# A movement key held while Alt+Enter makes the fullscreen window stops the
# camera once it is released: positions read five frames apart after the
# release are the same, and differ from the
# start (the key did fly it).
source "$(dirname "$0")/ui-lib.sh"

positions() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | awk -F', ' 'NF == 3'; }

start_demo
win=$(wait_window)
xdotool key Tab
console pos
xdotool key Tab
xdotool keydown Up
frames 2
xdotool key alt+Return
wait_window "$win" >/dev/null
frames 2
xdotool keyup Up
frames 2
xdotool key Tab
console pos
xdotool key Tab
frames 5
xdotool key Tab
console pos
xdotool key ctrl+c

three_answers() { [ "$(positions | wc -l)" -eq 3 ]; }
wait_for three_answers || fail "the clipboard holds: $(xclip -o -selection clipboard 2>/dev/null || true)"
start=$(positions | sed -n 1p)
released=$(positions | sed -n 2p)
later=$(positions | sed -n 3p)
[ "$released" != "$start" ] || fail "the held key did not move the camera ($start)"
[ "$later" = "$released" ] || fail "the camera kept moving after the release: $released, then $later"

xdotool key Escape  # closes the console
quit_demo
echo "key released across a new window: ok"
