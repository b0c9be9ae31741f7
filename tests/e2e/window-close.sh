#!/usr/bin/env bash
# The program in a real window: the title shows the client size, the first
# Escape after a click releases the mouse instead of closing, the second
# closes, the program exits 0 and the settings file then holds the eleven
# values. Runs under with-xvfb.sh.
# Usage: window-close.sh program demo-folder
set -u
program=$1
tmp=$(mktemp -d)
source "$(dirname "$0")/data-copy.sh"
workdir=$(data_copy "$tmp" "$2")
pid=
fail() {
  echo "FAIL: $*"
  echo "--- program output:"
  cat "$tmp/out"
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}
trap 'rm -rf "$tmp"' EXIT

export HOME=$tmp/home XDG_CONFIG_HOME=$tmp/config
mkdir -p "$HOME"
cd "$workdir" || fail "no folder $workdir"
# A message box would wait for a click for ever; the watchdog ends that.
timeout 120 "$program" >"$tmp/out" 2>&1 &
pid=$!

wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^[0-9]+x[0-9]+$' 2>/dev/null | head -n1)
[ -n "$wid" ] || fail "no window titled with its client size"
title=$(xdotool getwindowname "$wid")
[ "$title" = "800x600" ] || fail "title is '$title', not 800x600"

xdotool mousemove --window "$wid" 400 300 click 1
sleep 0.5
xdotool key --window "$wid" Escape
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the first Escape after a click closed the program"

xdotool key --window "$wid" Escape
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the second Escape did not close the program"
wait "$pid"
rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"

file=$XDG_CONFIG_HOME/Tovek/settings
[ -f "$file" ] || fail "no settings file at $file"
for name in MouseSpeed InvertMouse ShowFPS WindowedLeft WindowedRight WindowedTop WindowedBottom \
            Fullscreen Width Height RefreshRate; do
  grep -Eq "^$name=-?[0-9]+\$" "$file" || fail "settings file lacks $name: $(cat "$file")"
done
[ "$(wc -l <"$file")" -eq 11 ] || fail "settings file holds more than the eleven values: $(cat "$file")"
echo "window-close: passed"
