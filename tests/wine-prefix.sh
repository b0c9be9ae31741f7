#!/usr/bin/env bash
# wine-prefix.sh start|stop PREFIX
# start: makes a fresh wine prefix for this test run and keeps its server and
# helper processes running, so that each test program starts at once instead
# of starting wine anew; stop: ends them and removes the prefix.
set -euo pipefail
action=$1
prefix=$2
export WINEPREFIX=$prefix WINEDEBUG=-all DISPLAY=
# No prompt to install Mono or Gecko, which nothing here needs.
export WINEDLLOVERRIDES="mscoree,mshtml="

quiet() { "$@" </dev/null >/dev/null 2>&1; }

case $action in
start)
  quiet wineserver -k || true
  rm -rf "$prefix"
  mkdir -p "$prefix"
  # wine's helper processes outlive the command that starts them; with
  # ctest's output pipe as their stdout ctest would wait for them.
  quiet wineserver -p
  quiet wineboot -i
  # Windows close at once instead of waiting for a window manager.
  quiet wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
  quiet wine cmd /c exit
  ;;
stop)
  quiet wineserver -k || true
  rm -rf "$prefix"
  ;;
*)
  echo "usage: $0 start|stop PREFIX" >&2
  exit 2
  ;;
esac
