#!/usr/bin/env bash
# The Windows build draws the Linux build's pixels: the demo's start view in
# each alpha mode, alpha contrast off and on, drawn by the same program built
# for each system (the Windows one under wine, on WGL), is the same frame.
# Usage: gl-frames.sh WINDOWS_DEMO_SCREENSHOTS DEMO_DIR LINUX_DEMO_SCREENSHOTS (under with-xvfb.sh)
linux_tool=$3
source "$(dirname "$0")/../e2e/ui-lib.sh"
source "$(dirname "$0")/wine-lib.sh"

size="640 480"
mkdir -p "$WORK/linux" "$WORK/windows"
# shellcheck disable=SC2086
"$linux_tool" --start-modes $size "$WORK/linux" || fail "the Linux build drew no frames"
# shellcheck disable=SC2086
(cd "$WORK" && wine "$DEMO_BIN" --start-modes $size "$WORK/windows") >"$WORK/demo.out" 2>&1 ||
    fail "the Windows build drew no frames"

for name in alpha-blend alpha-to-coverage alpha-testing; do
    for variant in "" -contrast; do
        file=$name$variant.tga
        [ -s "$WORK/windows/$file" ] || fail "no $file from the Windows build"
        got=$(identify -format '%wx%h' "$WORK/windows/$file")
        [ "$got" = "${size/ /x}" ] || fail "$file is $got, not ${size/ /x}"
        # Two blank frames would be alike too.
        colours=$(convert "$WORK/windows/$file" -format '%k' info:)
        [ "$colours" -gt 500 ] || fail "$file looks empty ($colours colours)"
        differ=$(/usr/bin/compare -metric AE "$WORK/linux/$file" "$WORK/windows/$file" null: 2>&1 || true)
        echo "$file: $differ pixels differ"
        [ "$differ" = 0 ] || fail "$file: $differ pixels differ from the Linux build's"
    done
done
echo "GL frames under wine: the Linux build's"
