#!/usr/bin/env bash
# Numbers and names as typed into the console. A number is read whole,
# exponent included; a word that is not a number is a "Bad number" that
# changes nothing. At a speed near the largest float, flying stops at the
# edge of the float range, says so, and the path recorded meanwhile plays.
# "demorec für" makes a file of that name in UTF-8, which "demoplay für"
# plays.
source "$(dirname "$0")/ui-lib.sh"

# A German keyboard has the ü that xdotool types; the program reads the
# keyboard's map when it starts.
setxkbmap -layout de || fail "no German keyboard map"

start_demo
wait_window >/dev/null
xdotool key Tab
console "setpos 1e3 2e3 3"
console "pos"
console "setpos 1.5e-3, -2, 7"
console "pos"
console "setspeed fast"
console "angles"
console "setangles 0x10 0 0"
console "angles"
console "demorec für"
console "setspeed 3.4e38"
# Near the edge, so that the flight reaches it however short the frames are.
console "setpos 3.39e38 -2 7"
xdotool key Tab
xdotool keydown Up
frames 5
xdotool keyup Up
xdotool key Tab
console "demostop"
console "pos"
console "demoplay für"
xdotool key Tab
frames 2
xdotool key Tab
console "demostop"
xdotool key ctrl+c

history() { clipboard | tr -d '\r'; }
stopped() { history | grep -q '^Demo play stopped: '; }
wait_for stopped || fail "the console history holds: $(history)"
answers=$(history)
xdotool key Escape
quit_demo

# The answer after each command line.
answer() { awk -v line=">$1" 'found { print; exit } $0 == line { found = 1 }' <<<"$answers"; }
for check in "setpos 1e3 2e3 3|Command OK" "setpos 1.5e-3, -2, 7|Command OK" "setspeed fast|Bad number" \
    "setangles 0x10 0 0|Bad number" "demorec für|Demo recording initialized: $RUN_DIR/für" \
    "demoplay für|Demo play initialized: $RUN_DIR/für, log $RUN_DIR/demo.log"; do
    [ "$(answer "${check%%|*}")" = "${check#*|}" ] || fail "\"${check%%|*}\" answered \"$(answer "${check%%|*}")\""
done
positions=$(grep -E '^-?[0-9.e+-]+, -?[0-9.e+-]+, -?[0-9.e+-]+$' <<<"$answers")
[ "$(sed -n 1p <<<"$positions")" = "1000, 2000, 3" ] || fail "positions answered: $positions"
[ "$(sed -n 2p <<<"$positions")" = "0.00150000001, -2, 7" ] || fail "positions answered: $positions"
[ "$(sed -n 3p <<<"$positions")" = "$(sed -n 4p <<<"$positions")" ] || fail "a Bad number changed the angles: $positions"
grep -q "3.40282347e+38" <<<"$(sed -n 5p <<<"$positions")" || fail "the flight did not stop at the edge: $positions"
grep -qxF "The camera stops at the edge of the float range" <<<"$answers" || fail "the edge was not said"
[ "$(stat -c %s "$RUN_DIR/$(printf 'f\xc3\xbcr')" 2>/dev/null || echo 0)" -ge 24 ] ||
    fail "no UTF-8 file für: $(ls "$RUN_DIR")"
echo "console numbers and names: ok"
