#!/usr/bin/env bash
# A window made wider than the GL's renderbuffers and viewport can be
# (20000x600), then as large as X allows (32767x32767), and then 640x480
# again: the program lives through it, saying once on stderr that it draws
# nothing at that size (F9 there says why it saves nothing), and F9 then saves the
# corridor as a fresh start of that size draws it headless, alpha to
# coverage on a multisampled frame included (without samples the far fence
# draws opaque). Left at 20000x600, the window is saved so; the next start
# makes an 800x600 window instead of failing.
# Usage: ui-oversized-window.sh ALPHADEMO DEMO_DIR DEMO_SCREENSHOTS (under with-xvfb.sh)
reference_tool=$3
source "$(dirname "$0")/ui-lib.sh"

mkdir -p "$HOME/Desktop"
sized() { [ "$(window_size "$win")" = "$1" ]; }

start_demo
win=$(wait_window)
xdotool windowsize "$win" 20000 600
wait_for sized 20000x600 || fail "the window is $(window_size "$win"), not 20000x600"
frames 2
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended at 20000x600"
xdotool windowsize "$win" 32767 32767
wait_for sized 32767x32767 || fail "the window is $(window_size "$win"), not 32767x32767"
frames 2
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended at 32767x32767"
said=$(grep -c "^The 20000x600 window is larger than the GL can draw (16384x16384): nothing is drawn until it is smaller$" \
    "$WORK/demo.out" || true)
[ "$said" -eq 1 ] && [ "$(grep -c "larger than the GL can draw (" "$WORK/demo.out")" -eq 1 ] ||
    fail "the oversized window was not said once"
grep -qxF "Couldn't take a screenshot: the 32767x32767 window is larger than the GL can draw" "$WORK/demo.out" ||
    fail "F9 at 32767x32767 did not say why it saved nothing"
xdotool windowsize "$win" 640 480
wait_for sized 640x480 || fail "the window is $(window_size "$win"), not 640x480"
shot=$(shoot)
kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended on F9"

"$reference_tool" --start 640 480 "$WORK/start.tga" || fail "no headless reference picture"
# The scene below the frame-rate counter and the legend.
scene() { convert "$1" -auto-orient -crop 640x290+0+190 +repage "$2"; }
scene "$shot" "$WORK/shot.png"
scene "$WORK/start.tga" "$WORK/start.png"
differing=$(compare -metric AE -fuzz 2% "$WORK/shot.png" "$WORK/start.png" null: 2>&1 || true)
[ "$differing" -lt 50 ] || fail "the screenshot differs from a multisampled start in $differing pixels"

xdotool windowsize "$win" 20000 600
wait_for sized 20000x600 || fail "the window is $(window_size "$win"), not 20000x600"
quit_demo
grep -qx 'WindowedRight=20000' "$HOME/.config/Tovek/settings" || fail "the oversized window was not saved"
start_demo
win=$(wait_window)
[ "$(window_size "$win")" = 800x600 ] || fail "the start after it made a $(window_size "$win") window"
quit_demo
echo "oversized window: ok"
