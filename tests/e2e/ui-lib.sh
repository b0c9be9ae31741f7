# Helpers for driving alphademo under X with xdotool; sourced by the ui
# end-to-end scripts, which run inside with-xvfb.sh (DISPLAY is set) and take
# the program and its working folder: script ALPHADEMO DEMO_DIR.
#
# start_demo starts the program in a data tree of the test's own (links to
# the built data, see data-copy.sh), so the demo's working files (demo.log,
# settings, screenshots in $HOME) land in a temporary folder.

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

DEMO_PID=
cleanup() {
    if [ -n "$DEMO_PID" ] && kill -0 "$DEMO_PID" 2>/dev/null; then kill "$DEMO_PID"; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$WORK/demo.out" ] && sed 's/^/demo: /' "$WORK/demo.out" >&2
    exit 1
}

# Starts the program, with the arguments given, in the test's data tree.
start_demo() {
    (cd "$RUN_DIR" && exec "$DEMO_BIN" "$@") >"$WORK/demo.out" 2>&1 &
    DEMO_PID=$!
}

# The demo's window: its title is the client size, e.g. 800x600. Waits for
# a window other than $1 (if given) that stays put for half a second (the
# program may make its first native window again for its framebuffer
# format), gives it the keyboard focus and prints its id.
wait_window() {
    local old=${1:-} w again
    for _ in $(seq 200); do
        kill -0 "$DEMO_PID" 2>/dev/null || fail "the demo ended before showing a window"
        w=$(xdotool search --onlyvisible --name '^[0-9]+x[0-9]+$' 2>/dev/null | tail -1 || true)
        if [ -n "$w" ] && [ "$w" != "$old" ]; then
            sleep 0.5
            again=$(xdotool search --onlyvisible --name '^[0-9]+x[0-9]+$' 2>/dev/null | tail -1 || true)
            if [ "$again" = "$w" ]; then
                xdotool windowfocus --sync "$w" 2>/dev/null || true
                echo "$w"
                return 0
            fi
        fi
        sleep 0.1
    done
    fail "no demo window appeared"
}

# The window's client size as WxH, as the program shows it in the title.
window_size() {
    xdotool getwindowname "$1"
}

# Runs a command until it succeeds, for up to ten seconds: the program
# handles input once per frame, and frames are slow on a loaded machine.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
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

# Types a console line and enters it (the console must be open).
console() {
    xdotool type --delay 30 "$1"
    xdotool key Return
    sleep 0.3
}

# With the console open: records a camera path named $1 while flying
# forward for 1.5 seconds, then stops it; the console is open again after.
record_flight() {
    console "demorec $1"
    xdotool key Tab  # close the console so the arrow keys fly
    sleep 0.3
    xdotool keydown Up
    sleep 1.5
    xdotool keyup Up
    sleep 0.3
    xdotool key Tab
    console "demostop"
}

# Ends the program with Escape and checks that it exits with 0.
quit_demo() {
    xdotool key Escape
    for _ in $(seq 100); do
        kill -0 "$DEMO_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$DEMO_PID" 2>/dev/null && fail "the demo did not end on Escape"
    local status=0
    wait "$DEMO_PID" || status=$?
    DEMO_PID=
    [ "$status" -eq 0 ] || fail "the demo exited with $status"
}
