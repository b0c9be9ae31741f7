#!/usr/bin/env bash
# One session of the demo as a user has it: the modes and the contrast by
# their keys, a flight, the views (V), the loupe (Z), a screenshot (F9), the
# menu, and Escape. The program exits 0: in the sanitizer build that also
# means no sanitizer report, leaks of the system's libraries aside.
source "$(dirname "$0")/ui-lib.sh"

start_demo
wait_window >/dev/null
xdotool key 1 2 3 c c
xdotool keydown Up
frames 3
xdotool keyup Up
xdotool key v v
frames 1
xdotool key z
shot=$(shoot)
xdotool key v z F1 Down Up F1
frames 1
quit_demo
[ -s "$shot" ] || fail "F9 saved no screenshot"
if grep -E "Sanitizer|runtime error" "$WORK/demo.out" >&2; then fail "the sanitizers reported"; fi
echo "sanitized session: ok"
