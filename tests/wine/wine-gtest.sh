#!/usr/bin/env bash
# Runs a GoogleTest program of the Windows build under wine on the test's X
# display, in a wine prefix of its own (a program that makes windows needs a
# prefix made on a display).
# Usage: wine-gtest.sh PROGRAM_EXE DEMO_DIR (under with-xvfb.sh)
source "$(dirname "$0")/../e2e/ui-lib.sh"
source "$(dirname "$0")/wine-lib.sh"
(cd "$WORK" && wine "$DEMO_BIN") || fail "$(basename "$DEMO_BIN") failed"
