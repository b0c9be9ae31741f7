#!/usr/bin/env bash
# The command line without a display: --help and --version print and exit 0,
# a bad option prints the usage on stderr and exits 2 (an unknown one named
# as unknown), all without trying a
# window (which would end in "No display" and exit 1); a copy of the program
# far from any data exits 1 naming the folders it looked in.
# Usage: command-line.sh ALPHADEMO
set -u
program=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs the program with arguments from the temporary folder, without a display.
run() {
    (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$tmp/home" \
        XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp" timeout 60 "$@") >"$tmp/out" 2>"$tmp/err"
}

run "$program" --help
rc=$?
[ "$rc" -eq 0 ] || fail "--help exited with $rc"
for part in "Usage: alphademo" "--mode blend|coverage|testing" "--contrast on|off" "--size WxH" "--fullscreen" \
            "--samples N" "--threshold T" "--mip-bias B" "--anisotropy on|off" "--texture NAME=FILE" \
            "F1" "Tab" "F9" "Alt+Enter" "$tmp/config/Tovek/settings" "$tmp/home/ScreenshotNN.tga"; do
    grep -qF -- "$part" "$tmp/out" || fail "--help does not mention $part"
done
# Every key the legend names has a line of its own, and every console command is listed.
for key in "Up Arrow, Down Arrow, Left Arrow, Right Arrow" Ctrl Shift Enter Space F1 Tab F9 G Z Alt+Enter Escape \
           1 2 3 C V B D "I, J, K, L"; do
    grep -q -- "^  $key\\( \\|\$\\)" "$tmp/out" || fail "--help has no line for the key $key"
done
for command in help pos setpos angles setangles setspeed "width, height" demorec demoplay demostop mode contrast \
               samples threshold mipbias anisotropy texture; do
    grep -qE -- "^  $command[ :]" "$tmp/out" || fail "--help does not list the console command $command"
done
[ ! -s "$tmp/err" ] || fail "--help wrote to stderr: $(cat "$tmp/err")"

run "$program" --version
rc=$?
[ "$rc" -eq 0 ] || fail "--version exited with $rc"
grep -qE '^alphademo [0-9]+\.[0-9]+\.[0-9]+$' "$tmp/out" || fail "--version printed: $(cat "$tmp/out")"

for args in "--width 800" "--mode bogus" "--contrast maybe" "--size 640" "--mode" "stray" "--samples 2.5" \
            "--samples -2" "--threshold 1.5" "--threshold=half" "--mip-bias 9" "--anisotropy maybe" \
            "--texture wall=x.tga" "--texture fence=" "--texture x.tga"; do
    # shellcheck disable=SC2086
    run "$program" $args
    rc=$?
    [ "$rc" -eq 2 ] || fail "$args exited with $rc"
    grep -q "^Usage: alphademo" "$tmp/err" || fail "$args: no usage on stderr"
    [ ! -s "$tmp/out" ] || fail "$args wrote to stdout"
done

run "$program" --bogus
grep -q "^alphademo: unknown option --bogus$" "$tmp/err" || fail "--bogus is not named as unknown: $(head -1 "$tmp/err")"

[ ! -e "$tmp/config/Tovek/settings" ] || fail "settings written without a run"

# Beside a copy of the program there is no data, nor in the working folder.
mkdir -p "$tmp/lone/bin"
cp "$program" "$tmp/lone/bin/alphademo"
run "$tmp/lone/bin/alphademo" --mode blend
rc=$?
[ "$rc" -eq 1 ] || fail "without data it exited with $rc"
for folder in "$tmp" "$tmp/lone/data/AlphaDemo" "$tmp/lone/share/alphademo/AlphaDemo"; do
    grep -qF "$folder" "$tmp/err" || fail "the message does not name $folder: $(cat "$tmp/err")"
done

[ "$failed" -eq 0 ] && echo "command line: passed"
exit "$failed"
