#!/usr/bin/env bash
# The knobs from the command line and the console in a real window. Started
# with --texture fence=WHITE (a plain white picture) and --texture
# grate=MISSING, the program names the missing file and why on stderr and
# runs, and the far fences across the passage are solid white; the console's
# "texture fence builtin" gives the fence its own texture back, and a bad
# file given there is named in the console while the fence stays as it is.
# Every screenshot is of a frame drawn after the keys before it.
# Usage: ui-knobs.sh ALPHADEMO DEMO_DIR (under with-xvfb.sh)
source "$(dirname "$0")/ui-lib.sh"

desktop=$HOME/Desktop
mkdir -p "$desktop"
/usr/bin/convert -size 64x64 xc:white "$WORK/white.tga" || fail "cannot make the white picture"

# The middle of the 800 by 600 frame, where the far fences stand seen from the start.
FAR_FENCES=32x32+384+284

# The darkest grey (0 to 1) in region $2 of picture $1.
darkest() {
    /usr/bin/convert "$1" -auto-orient -crop "$2" +repage -colorspace Gray -format '%[fx:minima]' info:
}

# Whether the far fences in picture $1 are solid white, and whether the
# console history copied by Ctrl+C holds $1.
solid_white() { awk -v d="$(darkest "$1" $FAR_FENCES)" 'BEGIN { exit !(d > 0.98) }'; }
clipboard_has() { clipboard | grep -qF "$1"; }

start_demo --texture fence="$WORK/white.tga" --texture grate="$WORK/missing.dds"
wait_window >/dev/null
wait_for grep -qF "Couldn't load \"$WORK/missing.dds\" (No such file or directory): the grate keeps the texture it has" \
    "$WORK/demo.out" || fail "the missing texture is not named with its reason on stderr"
solid_white "$(shoot)" || fail "the white fence texture does not draw the far fences solid"

xdotool key Tab
console "texture fence builtin"
xdotool key Tab
! solid_white "$(shoot)" || fail "\"texture fence builtin\" did not bring the fence's own texture back"

# A file that is no picture: named in the console (copied with Ctrl+C), the fence as it was.
printf 'not a picture' >"$WORK/broken.tga"
xdotool key Tab
console "texture fence $WORK/broken.tga"
xdotool key ctrl+c
wait_for clipboard_has \
    "Couldn't load \"$WORK/broken.tga\" (not an image the demo can read): the fence keeps the texture it has" ||
    fail "the console does not name the broken file with its reason"
xdotool key Tab
! solid_white "$(shoot)" || fail "the fence changed after a file that cannot be read"
quit_demo

echo "knobs: ok"
