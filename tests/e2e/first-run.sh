#!/usr/bin/env bash
# What a new user sees. The legend below the frame-rate counter names the mode
# and contrast the menu chose: its first line changes with them. Started
# with --mode testing --contrast off from a folder without data, the program
# finds its data beside the executable and shows what the menu shows for
# that choice. Installed with cmake --install into a prefix of its own and
# started from that empty folder with --mode blend, it draws the corridor
# with the legend "Alpha blend" as the menu's choice of it does, and F9
# says on stderr where the screenshot went.
# Usage: first-run.sh ALPHADEMO DEMO_DIR BUILD_DIR (under with-xvfb.sh)
build_dir=$3
source "$(dirname "$0")/ui-lib.sh"

desktop=$HOME/Desktop
mkdir -p "$desktop" "$WORK/elsewhere"

# Starts a program with arguments in a folder.
start_in() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@") >"$WORK/demo.out" 2>&1 &
    DEMO_PID=$!
}

# Saves the next screenshot, which must be number $1.
shoot_number() {
    local file
    file=$(shoot)
    [ "$file" = "$desktop/Screenshot$1.tga" ] || fail "the screenshot is $file, not number $1"
}

# The first line of the legend, below the frame-rate counter: MODE_NAME
# its start, LEGEND all of it (the line below, the measured cost, differs
# from run to run); and the scene below counter and legend.
MODE_NAME=180x20+14+66
LEGEND=420x20+14+66
SCENE=800x370+0+230

# Pixels that differ by more than a rounding step in one region of two screenshots.
differing() {
    region_difference "$desktop/Screenshot$1.tga" "$desktop/Screenshot$2.tga" "$3"
}

# Fails unless region $3 of screenshots $1 and $2 is the same picture.
same() {
    local n
    n=$(differing "$1" "$2" "$3")
    [ "$n" -lt 20 ] || fail "$4 ($n pixels differ)"
}

# The menu chooses: 00 the start (coverage, contrast on), 01 testing without
# contrast, 02 blend with contrast.
start_demo
wait_window >/dev/null
shoot_number 00
xdotool key F1 Right Right Down Right F1
shoot_number 01
xdotool key F1 Up Left Left Down Right F1
shoot_number 02
quit_demo
[ "$(differing 00 01 $MODE_NAME)" -gt 100 ] || fail "the legend's mode did not change from coverage to testing"
[ "$(differing 01 02 $MODE_NAME)" -gt 100 ] || fail "the legend's mode did not change from testing to blend"

# 03: the options from a folder without data. A copy of the program in
# WORK/bin finds the test's own data tree in WORK/data as the built one finds
# the build's.
mkdir -p "$WORK/bin"
cp "$DEMO_BIN" "$WORK/bin/alphademo"
start_in "$WORK/elsewhere" "$WORK/bin/alphademo" --mode testing --contrast off
wait_window >/dev/null
shoot_number 03
quit_demo
same 01 03 $SCENE "--mode testing --contrast off does not draw what the menu's choice of it draws"
same 01 03 $LEGEND "--mode testing --contrast off does not show the legend of the menu's choice"

# 04: an installed copy from that folder.
cmake --install "$build_dir" --prefix "$WORK/prefix" >"$WORK/install.out" 2>&1 ||
    { cat "$WORK/install.out" >&2; fail "cmake --install failed"; }
start_in "$WORK/elsewhere" "$WORK/prefix/bin/alphademo" --mode blend
wait_window >/dev/null
shoot_number 04
quit_demo
grep -qxF "Saved $desktop/Screenshot04.tga" "$WORK/demo.out" || fail "F9 did not say where the screenshot went"
mean=$(/usr/bin/convert "$desktop/Screenshot04.tga" -colorspace Gray -format '%[fx:mean]' info:)
colours=$(/usr/bin/convert "$desktop/Screenshot04.tga" -format '%k' info:)
awk -v m="$mean" -v c="$colours" 'BEGIN { exit !(m > 0.08 && c > 500) }' ||
    fail "the installed program drew no corridor (mean $mean, $colours colours)"
same 02 04 $SCENE "the installed program with --mode blend does not draw the corridor in alpha blend"
same 02 04 $LEGEND "the installed program with --mode blend does not show the legend \"Alpha blend\""

echo "first run: ok"
