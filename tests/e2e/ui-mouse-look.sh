#!/usr/bin/env bash
# Mouse look turns the camera by the distance the mouse moved, however the
# moves arrive: ten 10-pixel moves sent back to back (queued together before
# a frame takes them) turn it as far as one 100-pixel move, 0.25 rad with the
# default speed. The console's "angles" answers, copied with Ctrl+C, give
# the turn.
source "$(dirname "$0")/ui-lib.sh"

start_demo
win=$(wait_window)
check_mouse_look "$win" 400 300
quit_demo
echo "mouse look: ok"
