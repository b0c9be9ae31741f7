#!/usr/bin/env bash
# A camera path recorded from the console while flying forward, then played
# back: the path holds whole 24-byte records and "demo.log" logs each
# played frame after "[Beginning of demo]".
source "$(dirname "$0")/ui-lib.sh"

path=$WORK/path.dem
start_demo
wait_window >/dev/null

xdotool key Tab
record_flight "$path"

# The recording is put in place whole when "demostop" ends it.
recorded() {
    size=$(stat -c %s "$path" 2>/dev/null || echo 0)
    [ "$size" -ge 48 ] && [ $((size % 24)) -eq 0 ]
}
wait_for recorded || fail "the recorded path has $size bytes"

console "demoplay $path"
xdotool key Tab
frames 3
xdotool key Tab
console "demostop"
console "pos"
xdotool key Escape
quit_demo

log=$RUN_DIR/demo.log
[ -f "$log" ] || fail "no demo.log"
head -1 "$log" | grep -qx $'\\[Beginning of demo\\]\r' || fail "demo.log starts with: $(head -1 "$log")"
frames=$(grep -c $'^[0-9]*\\.[0-9]\\{6\\}\r$' "$log" || true)
others=$(grep -vc -e $'^[0-9]*\\.[0-9]\\{6\\}\r$' -e $'^\\[Beginning of demo\\]\r$' "$log" || true)
[ "$frames" -ge 3 ] || fail "demo.log has $frames frame lines"
[ "$others" -eq 0 ] || fail "demo.log has $others unexpected lines"
# A path shorter than the playback loops: each pass begins anew.
records=$((size / 24))
passes=$(grep -c '^\[Beginning of demo\]' "$log")
[ "$passes" -eq $(((frames + records - 1) / records)) ] || fail "$passes passes for $frames frames of $records records"
echo "record and play back: ok ($records records, $frames frames played)"
