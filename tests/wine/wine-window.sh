#!/usr/bin/env bash
# The Windows program as a user meets it, under wine in a fresh prefix.
# Unpacked as the zip has it (bin/alphademo.exe beside data/) and started
# from another folder with --size 640x480, it opens a window titled with its
# client size and draws the Linux program's frame of that size: F9 saves the
# whole frame into the prefix's Desktop and says where, and that picture is
# the Linux program's F9 picture, the counter's and the measured time's
# digits aside (at most 0.1 % of the other pixels differ). Keys C, 3, 1, 2
# and V each change the frame. The frame rate switched off (Space) and the
# window's rectangle are in the registry under HKCU\Software\Tovek after
# Escape twice has ended it with 0; the next start opens the window at the
# size the first was left at and keeps the frame rate off. Without its data
# the program names where it looked and exits 1.
# Usage: wine-window.sh ALPHADEMO_EXE DEMO_DIR LINUX_ALPHADEMO (under with-xvfb.sh)
linux_program=$3
source "$(dirname "$0")/../e2e/ui-lib.sh"
source "$(dirname "$0")/wine-lib.sh"

mkdir -p "$WORK/bin" "$WORK/elsewhere" "$HOME/Desktop"
cp "$DEMO_BIN" "$WORK/bin/alphademo.exe"
windows_program=$WORK/bin/alphademo.exe
START_FOLDER=$WORK/elsewhere

# Pixels that differ between two frames, but for the counter's digits (top
# left) and the legend's line of measured times.
differ_but_digits() {
    convert "$1" -auto-orient -fill black -draw "rectangle 0,0 90,40" -draw "rectangle 0,62 1000,82" "$WORK/a.png"
    convert "$2" -auto-orient -fill black -draw "rectangle 0,0 90,40" -draw "rectangle 0,62 1000,82" "$WORK/b.png"
    /usr/bin/compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true
}

DEMO_BIN=$windows_program
start_wine --size 640x480
win=$(wait_window)
title=$(window_size "$win")
first=$(shoot)
case $first in "$WINE_DESKTOP"/*) ;; *) fail "the screenshot $first is not in the prefix's Desktop" ;; esac
size=$(identify -format '%wx%h' "$first")
[ "$size" = "$title" ] || fail "the title says $title, the frame is $size"

# Each key changes the scene below the legend.
scene=${size%x*}x200+0+$((${size#*x} - 200))
scene_changed() { differs_from "$2" "$1" "$scene"; }
previous=$first
for key in c 3 1 2 v; do
    xdotool key "$key"
    previous=$(shoot_until "key $key did not change the frame" scene_changed "$previous")
done

xdotool key space
xdotool mousemove --window "$win" 100 100 click 1
frames 1
xdotool key Escape  # releases the mouse
frames 1
quit_demo

settings=$(wine reg query 'HKCU\Software\Tovek' 2>/dev/null | tr -d '\r')
value() { awk -v n="$1" '$1 == n { print $3 }' <<<"$settings"; }
[ "$(value ShowFPS)" = 0x0 ] || fail "ShowFPS is not 0 in the registry: $settings"
[ $(($(value WindowedRight) - $(value WindowedLeft))) = 640 ] || fail "the window's width is not kept: $settings"

# The next start: the window the first was left at, and what it saves is
# what it read.
start_wine
again=$(wait_window)
[ "$(window_size "$again")" = "$title" ] || fail "the next start's window is $(window_size "$again"), not $title"
quit_demo
settings=$(wine reg query 'HKCU\Software\Tovek' 2>/dev/null | tr -d '\r')
[ "$(value ShowFPS)" = 0x0 ] || fail "the next start did not read ShowFPS back: $settings"

# The Linux program's frame of that size, from a fresh start as the first was.
DEMO_BIN=$linux_program
start_demo --size "$title"
wait_window >/dev/null
linux=$(shoot)
quit_demo
differing=$(differ_but_digits "$linux" "$first")
pixels=$((${size%x*} * ${size#*x}))
echo "the Windows program's first frame: $differing of $pixels pixels differ from the Linux program's"
[ $((differing * 1000)) -le "$pixels" ] || fail "$differing of $pixels pixels differ from the Linux program's frame"

# Without its data: the folders it looked in, and 1.
rm -rf "$WORK/data"
status=0
(cd "$START_FOLDER" && wine "$windows_program") >"$WORK/demo.out" 2>&1 || status=$?
[ "$status" = 1 ] || fail "without its data the program exited with $status"
grep -q "cannot find its data" "$WORK/demo.out" || fail "without its data the program did not say so"
grep -qF "/data/AlphaDemo" "$WORK/demo.out" || fail "the message does not name the data folder"
echo "the Windows program under wine: ok"
