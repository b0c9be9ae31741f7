#!/usr/bin/env bash
# Without a display the program says so on standard error and exits with a
# non-zero code of its own, without crashing and without opening anything.
# Usage: no-display.sh program demo-folder
set -u
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/data-copy.sh"
cd "$(data_copy "$tmp" "$2")" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" \
  XDG_RUNTIME_DIR="$tmp" timeout 60 "$program" >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ "$rc" -eq 0 ] || [ "$rc" -ge 124 ]; then
  echo "FAIL: exit code $rc"
  cat "$tmp/err"
  exit 1
fi
grep -q "No display" "$tmp/err" || { echo "FAIL: stderr does not say so:"; cat "$tmp/err"; exit 1; }
[ ! -e "$tmp/config/Tovek/settings" ] || { echo "FAIL: settings written without a run"; exit 1; }
echo "no-display: passed"
