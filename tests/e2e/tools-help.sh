#!/usr/bin/env bash
# Every program the build ships, as a table: --help prints its usage on
# stdout, nothing on stderr, and exits 0; an unknown option is named as
# unknown on stderr, with nothing on stdout, and exits 2. Neither needs a
# display or starts any work.
# Usage: tools-help.sh PROGRAM...
set -u
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for program in "$@"; do
    name=$(basename "$program")
    (cd "$tmp" && env -u DISPLAY HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" timeout 60 "$program" --help) \
        >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$name --help exited with $rc"
    grep -qi "^usage: $name" "$tmp/out" || fail "$name --help printed no usage on stdout: $(head -3 "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "$name --help wrote to stderr: $(cat "$tmp/err")"

    (cd "$tmp" && env -u DISPLAY HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" timeout 60 "$program" --no-such-option) \
        >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq 2 ] || fail "$name --no-such-option exited with $rc"
    grep -q "unknown option.*--no-such-option" "$tmp/err" ||
        fail "$name does not name --no-such-option as unknown: $(head -3 "$tmp/err")"
    [ ! -s "$tmp/out" ] || fail "$name --no-such-option wrote to stdout: $(cat "$tmp/out")"
    echo "$name: --help and an unknown option answered"
done
[ ! -e "$tmp/config" ] || fail "a program wrote settings without a run"
exit "$failed"
