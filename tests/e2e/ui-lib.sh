# Helpers for driving alphademo under X with xdotool; sourced by the ui
# end-to-end scripts, which run inside with-xvfb.sh (DISPLAY is set) and take
# the program and its working folder: script ALPHADEMO DEMO_DIR.
#
# start_demo starts the program in a data tree of the test's own (links to
# the built data, see data-copy.sh), so the demo's working files (demo.log,
# settings, screenshots in $HOME) land in a temporary folder.
#
# Nothing here sleeps for a set time and hopes: each helper waits for what
# the script goes on to check (a window that drew a frame, the program's
# answer to F9, a frame drawn after the input sent so far, a screen that
# changed), for up to WAIT_SECONDS. The program takes every waiting event
# before it draws the next frame, so input sent one after another is taken
# in order, but nothing sent is drawn until a frame after it.

set -euo pipefail

[ $# -ge 2 ] || { echo "usage: $0 ALPHADEMO DEMO_DIR" >&2; exit 2; }
DEMO_BIN=$1
DEMO_DIR=$2
source "$(dirname "${BASH_SOURCE[0]}")/data-copy.sh"
WORK=$(mktemp -d /tmp/ui-e2e-XXXXXX)
RUN_DIR=$(data_copy "$WORK" "$DEMO_DIR")
export HOME=$WORK/home
unset XDG_CONFIG_HOME
mkdir -p "$HOME"

# Far more than a loaded two-core machine takes for any one step: reaching
# it means what was awaited never came.
WAIT_SECONDS=${WAIT_SECONDS:-120}

DEMO_PID=
# A program left running is ended: TERM closes its window as the user would,
# which one that is stuck or has no window yet never gets to; KILL follows.
cleanup() {
    if [ -n "$DEMO_PID" ] && kill -0 "$DEMO_PID" 2>/dev/null; then
        kill "$DEMO_PID"
        local end=$((SECONDS + 10))
        while kill -0 "$DEMO_PID" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do sleep 0.1; done
        kill -KILL "$DEMO_PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$WORK/demo.out" ] && sed 's/^/demo: /' "$WORK/demo.out" >&2
    exit 1
}

# Runs a command until it succeeds; false when WAIT_SECONDS pass first.
wait_for() {
    local end=$((SECONDS + WAIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Starts the program, with the arguments given, in the test's data tree.
start_demo() {
    (cd "$RUN_DIR" && exec "$DEMO_BIN" "$@") >"$WORK/demo.out" 2>&1 &
    DEMO_PID=$!
}

# Whether the demo's window other than $1 (if given) shows a drawn frame;
# its id is then in FOUND_WINDOW. The title is the client size, e.g. 800x600.
drawn_window() {
    local w colours
    kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended before showing a window"
    w=$(xdotool search --onlyvisible --name '^[0-9]+x[0-9]+$' 2>/dev/null | tail -1 || true)
    [ -n "$w" ] && [ "$w" != "${1:-}" ] || return 1
    colours=$(import -window "$w" png:- 2>/dev/null | convert - -format '%k' info: 2>/dev/null || true)
    [ -n "$colours" ] && [ "$colours" -gt 16 ] || return 1
    FOUND_WINDOW=$w
}

# Waits for the demo's window other than $1 (if given), gives it the keyboard
# focus and prints its id. A start may make its native window again for the
# framebuffer format before the first frame, so the window that drew one is
# the one that stays.
wait_window() {
    FOUND_WINDOW=
    wait_for drawn_window "${1:-}" || fail "no demo window drew a frame"
    xdotool windowfocus --sync "$FOUND_WINDOW" 2>/dev/null || true
    echo "$FOUND_WINDOW"
}

# The window's client size as WxH, as the program shows it in the title.
window_size() {
    xdotool getwindowname "$1"
}

# The lines the program writes on stderr for each F9 it takes: the file saved,
# why none was, or that no frame could be read.
SHOT_ANSWERS="^(Saved |Cannot save screenshot[ :]|Couldn't take a screenshot)"
shot_answers() { grep -cE "$SHOT_ANSWERS" "$WORK/demo.out" || true; }
answered_beyond() {
    kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended"
    [ "$(shot_answers)" -gt "$1" ]
}

# Presses F9 (the menu and the console must be closed) and waits for the
# answer; prints the file saved, nothing when none was. The file is written
# whole before the answer.
press_f9() {
    local before
    before=$(shot_answers)
    xdotool key F9
    wait_for answered_beyond "$before" || fail "F9 got no answer"
    grep -E "$SHOT_ANSWERS" "$WORK/demo.out" | tail -1 | sed -n 's/^Saved //p'
}

# Waits until the program has drawn $1 frames (default 1) after all input
# sent so far. Each F9 is sent once the one before was answered, so it is
# taken after the next frame at the earliest; the screenshots are removed.
frames() {
    local file
    for _ in $(seq 0 "${1:-1}"); do
        file=$(press_f9)
        if [ -n "$file" ]; then rm -f "$file"; fi
    done
}

# Saves a screenshot of a frame drawn after all input sent so far and prints
# its file. F9 saves the last finished frame, which may predate input taken
# together with it; so a first screenshot is taken away, and the second is
# of a frame drawn after that.
shoot() {
    local file
    frames 0
    file=$(press_f9)
    [ -n "$file" ] || fail "F9 saved no screenshot"
    echo "$file"
}

# For what changes with time (a camera path playing): saves screenshots until
# one passes the check, "$2 FILE ${@:3}", and prints its file; the others are
# removed. Fails with $1 (and DIFFERING, which a check may set) when
# WAIT_SECONDS pass first.
DIFFERING=
shoot_until() {
    local message=$1 check=$2 file end=$((SECONDS + WAIT_SECONDS))
    shift 2
    file=$(shoot)
    until "$check" "$file" "$@"; do
        rm -f "$file"
        [ "$SECONDS" -lt "$end" ] || fail "$message ($DIFFERING pixels differ)"
        file=$(press_f9)
        [ -n "$file" ] || fail "F9 saved no screenshot"
    done
    echo "$file"
}

# Pixels that differ by more than a rounding step in region $3 (WxH+X+Y,
# from the top left) of two pictures: screenshots or headless references.
region_difference() {
    local a b
    a=$(mktemp "$WORK/region-XXXXXX.png")
    b=$(mktemp "$WORK/region-XXXXXX.png")
    /usr/bin/convert "$1" -auto-orient -crop "$3" +repage "PNG:$a"
    /usr/bin/convert "$2" -auto-orient -crop "$3" +repage "PNG:$b"
    /usr/bin/compare -metric AE -fuzz 2% "$a" "$b" null: 2>&1 || true
    rm -f "$a" "$b"
}

# Checks for shoot_until: region $3 of picture $1 differs from that of $2
# in more than 500 pixels.
differs_from() {
    DIFFERING=$(region_difference "$1" "$2" "$3")
    [ "$DIFFERING" -gt 500 ]
}

# The whole X screen into picture $1; for what the program draws while F9
# is not its (the menu takes every key while it is open).
grab_screen() {
    /usr/bin/import -window root "$1"
}

# Whether the X screen now differs from picture $1 in more than $2 pixels
# (a tenth of the colour range apart).
screen_differs_from() {
    grab_screen "$WORK/screen-now.png"
    DIFFERING=$(/usr/bin/compare -metric AE -fuzz 10% "$1" "$WORK/screen-now.png" null: 2>&1 || true)
    [ "$DIFFERING" -gt "$2" ]
}

# The X clipboard, which Ctrl+C in the console fills with its history.
clipboard() {
    xclip -o -selection clipboard 2>/dev/null || true
}

# Checks that mouse look turns the camera by the distance the mouse moved:
# ten 10-pixel moves sent back to back (queued together before a frame takes
# them) turn it as far as one 100-pixel move, 0.25 rad with the default
# speed, read from the console's "angles" answers copied with Ctrl+C. Takes
# the window and a client point to capture the mouse at; ends with the
# console closed and the mouse released.
check_mouse_look() {
    xdotool mousemove --window "$1" "$2" "$3"
    xdotool click 1  # captures the mouse
    frames 1
    xdotool key Tab
    console angles
    xdotool key Tab
    for _ in $(seq 10); do xdotool mousemove_relative 10 0; done
    frames 2
    xdotool key Tab
    console angles
    xdotool key ctrl+c
    # The second number of each "angles" answer is the turn about the
    # vertical; the answers are the lines after the two questions.
    turns() { clipboard | tr -d '\r' | grep -A1 '^>angles' | awk -F', ' 'NF == 3 { print $2 }'; }
    two_answers() { [ "$(turns | wc -l)" -eq 2 ]; }
    wait_for two_answers || fail "the clipboard holds: $(clipboard)"
    local before after
    read -r before after <<<"$(turns | tr '\n' ' ')"
    awk -v a="$before" -v b="$after" 'BEGIN { t = b - a; exit !(t < -0.2475 && t > -0.2525) }' ||
        fail "the camera turned from $before to $after, expected -0.25 (within 1%)"
    xdotool key Escape  # closes the console
    xdotool key Escape  # releases the mouse
}

# Types a console line and enters it (the console must be open).
console() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}

# With the console open: records a camera path named $1 while flying
# forward (Up held for 1.5 seconds and at least ten frames), then stops it;
# the console is open again after.
record_flight() {
    console "demorec $1"
    xdotool key Tab  # close the console so the arrow keys fly
    xdotool keydown Up
    sleep 1.5
    frames 10
    xdotool keyup Up
    frames 1
    xdotool key Tab
    console "demostop"
}

demo_ended() { ! kill -0 "$DEMO_PID" 2>/dev/null; }

# Waits for the program to end and checks that it exits with 0; $1 names
# what ended it.
wait_demo_end() {
    wait_for demo_ended || fail "the demo did not end on $1"
    local status=0
    wait "$DEMO_PID" || status=$?
    DEMO_PID=
    [ "$status" -eq 0 ] || fail "the demo exited with $status on $1"
}

# Ends the program with Escape and checks that it exits with 0.
quit_demo() {
    xdotool key Escape
    wait_demo_end Escape
}
