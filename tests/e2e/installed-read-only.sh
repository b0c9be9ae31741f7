#!/usr/bin/env bash
# An installed copy on a read-only prefix, with the desktop on a 500 KiB
# tmpfs, as mounts of its own. It records a camera path and plays it back:
# both the path and demo.log go to the per-user state folder, and every
# answer names the full path. "demorec /dev/full" is refused with its
# reason. F9 twice leaves nothing on the desktop (each 800x600 screenshot
# is 1.4 MB), no partial file either, and says twice why.
# Usage: installed-read-only.sh ALPHADEMO DEMO_DIR BUILD_DIR (under with-xvfb.sh)
build_dir=$3
source "$(dirname "$0")/ui-lib.sh"

prefix=$WORK/prefix
desktop=$HOME/Desktop
state=$WORK/state/alphademo
export XDG_STATE_HOME=$WORK/state
mkdir -p "$desktop" "$WORK/elsewhere"

# Root makes the mounts in a mount namespace of its own; anyone else needs a
# user namespace for it. Without either the test cannot be made here.
if unshare -m true 2>/dev/null; then
    namespace=(unshare -m --propagation private)
    inside=(nsenter -m)
elif unshare -rm true 2>/dev/null; then
    namespace=(unshare -rm --propagation private)
    inside=(nsenter -U -m --preserve-credentials)
else
    echo "SKIP: no mount namespace can be made here"
    exit 77
fi

cmake --install "$build_dir" --prefix "$prefix" >"$WORK/install.out" 2>&1 ||
    { cat "$WORK/install.out" >&2; fail "cmake --install failed"; }

# The program replaces the shell that made the mounts, so DEMO_PID is its own.
mounted='mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && mount -t tmpfs -o size=500k tmpfs "$2" &&
    cd "$3" && exec "$4"'
"${namespace[@]}" sh -c "$mounted" sh "$prefix" "$desktop" "$WORK/elsewhere" "$prefix/bin/alphademo" \
    >"$WORK/demo.out" 2>&1 &
DEMO_PID=$!
wait_window >/dev/null

press_f9 >/dev/null
press_f9 >/dev/null
shots=$(grep -c "^Cannot save screenshot $desktop/Screenshot00.tga: No space left on device$" "$WORK/demo.out" || true)
[ "$shots" -eq 2 ] || fail "F9 twice on a full desktop said $shots times why it saved nothing"
# The desktop as the program sees it, its tmpfs: no part of either picture.
on_desktop=$("${inside[@]}" -t "$DEMO_PID" ls -A "$desktop") || fail "cannot look into the program's mounts"
[ -z "$on_desktop" ] || fail "the full desktop holds: $on_desktop"

xdotool key Tab
console "demorec /dev/full"
record_flight walk.dem
console "demoplay walk.dem"
xdotool key Tab
frames 2
xdotool key Tab
console "demostop"
xdotool key ctrl+c
history() { clipboard | tr -d '\r'; }
has_answers() { history | grep -qxF "Demo play stopped: $state/walk.dem, log $state/demo.log"; }
wait_for has_answers || fail "the console history was: $(history)"
# The clipboard is the program's: it goes with it.
answers=$(history)
xdotool key Escape
quit_demo

data=$prefix/share/alphademo/AlphaDemo
for answer in "Error recording demo: /dev/full: not a regular file" \
    "Demo recording initialized: $state/walk.dem" "Demo recording stopped: $state/walk.dem" \
    "Demo play initialized: $state/walk.dem, log $state/demo.log"; do
    grep -qxF "$answer" <<<"$answers" || fail "no answer \"$answer\" in: $answers"
done

size=$(stat -c %s "$state/walk.dem" 2>/dev/null || echo 0)
[ "$size" -ge 48 ] && [ $((size % 24)) -eq 0 ] || fail "the recorded path has $size bytes"
head -1 "$state/demo.log" | grep -qx $'\\[Beginning of demo\\]\r' || fail "no demo.log in $state"
[ ! -e "$data/walk.dem" ] && [ ! -e "$data/demo.log" ] || fail "files were written into the installed copy"

echo "installed read-only copy: ok ($((size / 24)) records in $state)"
