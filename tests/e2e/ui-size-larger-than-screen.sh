#!/usr/bin/env bash
# --size larger than the screen (1280x1024 here) opens a window of the
# screen's size and says so on stderr, instead of a default 800x600 unsaid.
source "$(dirname "$0")/ui-lib.sh"

start_demo --size 16384x16384
win=$(wait_window)
[ "$(window_size "$win")" = "1280x1024" ] || fail "the window is $(window_size "$win")"
grep -qxF -- "--size 16384x16384 is larger than the screen (1280x1024): using 1280x1024" "$WORK/demo.out" ||
    fail "stderr does not say the size was shrunk"
quit_demo
echo "size larger than the screen: ok"
