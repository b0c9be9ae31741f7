#!/usr/bin/env bash
# Runs a command with DISPLAY set to a fresh Xvfb server on a free display,
# and stops the server afterwards, whatever the command does.
# Usage: with-xvfb.sh [-s WIDTHxHEIGHTxDEPTH] command [arguments...]
# The command's exit code is the script's.
set -u
screen=1280x1024x24
if [ "${1:-}" = "-s" ]; then
  screen=$2
  shift 2
fi
[ $# -gt 0 ] || { echo "usage: $0 [-s WxHxD] command [arguments...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients;
# -noreset keeps it up between one client leaving and the next arriving.
# A loaded machine may take long to start it: up to a minute is waited for.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 600); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
unset SDL_VIDEODRIVER
"$@"
