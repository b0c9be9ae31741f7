# Helpers for driving the Windows program under wine, sourced by the wine
# scripts after tests/e2e/ui-lib.sh, whose helpers they share (the data tree
# of the test's own, waiting for windows, frames and answers, F9, the
# clipboard, the end); F9's answers here are unix paths, for the Windows
# program's too. Each test has a wine prefix of its own in its work folder,
# made on the test's X display (a prefix made without one shows no window
# later), with a Desktop folder of its own (a new prefix links it to
# $HOME). The program runs with NO_MESSAGE_BOX set, so an error box cannot
# hold it up.

command -v wine >/dev/null 2>&1 || { echo "wine is not installed: skipped"; exit 77; }

export WINEPREFIX=$WORK/prefix WINEDEBUG=-all NO_MESSAGE_BOX=1 WINEDLLOVERRIDES="mscoree,mshtml="
unset SDL_VIDEODRIVER
# wine's helper processes outlive the commands that start them; with the
# test's output as theirs, ctest would wait for them.
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wineboot -i </dev/null >/dev/null 2>&1 || fail "no wine prefix"
# Windows close at once instead of waiting for a window manager.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
WINE_USER_FOLDER=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 ! -name Public | head -n1)
rm -f "$WINE_USER_FOLDER/Desktop"
mkdir -p "$WINE_USER_FOLDER/Desktop"
WINE_DESKTOP=$WINE_USER_FOLDER/Desktop

wine_cleanup() {
    if [ -n "$DEMO_PID" ] && kill -0 "$DEMO_PID" 2>/dev/null; then kill "$DEMO_PID"; fi
    DEMO_PID=
    wineserver -k </dev/null >/dev/null 2>&1 || true
    cleanup
}
trap wine_cleanup EXIT

# Starts the Windows program $DEMO_BIN, with the arguments given, in the
# test's data tree (or in the folder $START_FOLDER names), as start_demo
# starts a Linux one.
start_wine() {
    (cd "${START_FOLDER:-$RUN_DIR}" && exec wine "$DEMO_BIN" "$@") >"$WORK/demo.out" 2>&1 &
    DEMO_PID=$!
}

# The unix path of a path the program printed (C:/users/...).
unix_path() {
    local path=${1//$'\r'/}
    path=${path//\\//}
    case $path in
    [Cc]:/*) echo "$WINEPREFIX/drive_c/${path:3}" ;;
    [Zz]:/*) echo "/${path:3}" ;;
    *) echo "$path" ;;
    esac
}

# F9 as ui-lib.sh has it, the file named as this system names it.
eval "ui_$(declare -f press_f9)"
press_f9() {
    local file
    file=$(ui_press_f9)
    [ -z "$file" ] || unix_path "$file"
}
