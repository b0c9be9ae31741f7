#!/usr/bin/env bash
# Alt+Enter goes fullscreen and back, and so does the menu's entry; after each switch the new window draws
# the corridor, as the demo's own screenshots (F9, into ~/Desktop) show. The
# fullscreen window takes the display mode closest to the configured one
# (1024x768 by default); run on a 1024x768 screen, that is the screen's mode.
source "$(dirname "$0")/ui-lib.sh"

mkdir -p "$HOME/Desktop"
mode=1024x768

# Saves a screenshot and checks that it has the size given and the corridor
# in it (a mean brightness above 0.08 of the range, over 500 colours).
check_shot() {
    local file size=$1 got
    file=$(shoot)
    got=$(identify -format '%wx%h' "$file")
    [ "$got" = "$size" ] || fail "$file is $got, expected $size"
    local mean colours
    mean=$(convert "$file" -colorspace Gray -format '%[fx:mean]' info:)
    colours=$(convert "$file" -format '%k' info:)
    awk -v m="$mean" -v c="$colours" 'BEGIN { exit !(m > 0.08 && c > 500) }' ||
        fail "$file looks empty (mean $mean, $colours colours)"
}

start_demo
win=$(wait_window)
size=$(window_size "$win")
[ "$size" = 800x600 ] || fail "the first window is $size, expected 800x600"
check_shot 800x600

xdotool key alt+Return
full=$(wait_window "$win")
size=$(window_size "$full")
[ "$size" = "$mode" ] || fail "the fullscreen window is $size, expected $mode"
check_shot "$mode"

xdotool key alt+Return
back=$(wait_window "$full")
size=$(window_size "$back")
[ "$size" = 800x600 ] || fail "the window after fullscreen is $size, expected 800x600"
check_shot 800x600

# The menu's "Toggle Fullscreen" (third from the end of the root menu,
# after the demo's own items: Up from the first wraps round to it) switches
# the same way. The menu stays open across the switch with the entry still
# selected, so Return switches back.
xdotool key F1 Up Up Up Return
full=$(wait_window "$back")
size=$(window_size "$full")
[ "$size" = "$mode" ] || fail "the fullscreen window from the menu is $size, expected $mode"
xdotool key Return
back=$(wait_window "$full")
size=$(window_size "$back")
[ "$size" = 800x600 ] || fail "the window after the menu's fullscreen is $size, expected 800x600"
# The first F1 closes that menu, which took every key until then: F9 then
# takes a screenshot.
xdotool key F1
check_shot 800x600

quit_demo
grep -qx 'Fullscreen=0' "$HOME/.config/Tovek/settings" || fail "fullscreen was saved as on"
echo "fullscreen and back: ok"
