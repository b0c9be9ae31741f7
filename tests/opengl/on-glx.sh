#!/usr/bin/env bash
# Runs a GL test program on GLX, on the X display given in DISPLAY. One client
# stays connected throughout, so that the X server does not reset (and refuse
# connections for a moment) each time a test closes its own connection.
# Usage: on-glx.sh program [arguments...]
set -u
xprop -root -spy >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null' EXIT
SDL_VIDEODRIVER=x11 "$@"
