#!/usr/bin/env bash
# A session on standard input runs line by line as the lines arrive, and what each line prints
# (trace, print, failed expects) can be read before the next line is sent: a driver reacts to
# it. A bad line stops the session with exit code 2 after the lines before it ran.
# usage: streamed_script.sh MODSHELF WORK_DIR
set -u
modshelf=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
    echo "streamed_script: $*" >&2
    failures=$((failures + 1))
}

coproc APP { exec "$modshelf" --headless --script - --trace --data "$work/data" --gallery "$work/gallery" 2> "$work/stderr"; }
pid=$APP_PID
# Copies of the pipes that stay open after the app has exited and bash has closed its own.
exec {to_app}>&"${APP[1]}" {from_app}<&"${APP[0]}"
eval "exec ${APP[1]}>&- ${APP[0]}<&-"

# expect_line PATTERN: the next line the app prints matches PATTERN, within 20 s (no line comes
# at all when the host waits for the end of its input).
expect_line() {
    local line
    if ! IFS= read -r -t 20 line <&"$from_app"; then
        fail "no line while waiting for '$1'"
        return
    fi
    # shellcheck disable=SC2053
    [[ $line == $1 ]] || fail "expected a line '$1', got '$line'"
}

expect_line "scene: 0"
echo "advance 5.1" >&"$to_app"
expect_line "scene: 1"
echo "print /SecondSplash" >&"$to_app"
expect_line "/SecondSplash active=true shown=true*"
echo "expect scene 0" >&"$to_app"
expect_line "expect failed: 3: expected scene 0, found scene 1"
printf '# a comment, then a blank line\n\n' >&"$to_app"
echo "advance 5" >&"$to_app"
expect_line "scene: 2"
# Line 7 cannot be read: the session stops there, with 2 although an expect failed before.
echo 'expect text /Main "unclosed' >&"$to_app"
echo "advance 100" >&"$to_app"
exec {to_app}>&-
# Nothing after the bad line ran: the consent answer, due 0.5 s into the main scene, never came.
rest=$(cat <&"$from_app")
[[ $rest != *onConsentInfoUpdated* ]] || fail "the line after the bad one ran: $rest"
wait "$pid"
code=$?
[ "$code" -eq 2 ] || fail "exit $code after a bad line, expected 2"
grep -q "modshelf: session script: stdin:7: unclosed string" "$work/stderr" || fail "no message for line 7: $(cat "$work/stderr")"

# A line that cannot run, after good ones: also 2, naming the line.
out=$(printf 'advance 5.1\nexpect scene 1\nbogus\n' | "$modshelf" --headless --script - 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "exit $code for an unknown command, expected 2"
[[ $out == *"line 3: bogus: unknown command 'bogus'"* ]] || fail "no message for the unknown command: $out"

# An over-long line from standard input is refused by its length, read in bounded memory.
out=$( { echo "frames 1"; head -c 100000 /dev/zero | tr '\0' 'x'; echo; } | "$modshelf" --headless --script - 2>&1)
code=$?
[ "$code" -eq 2 ] || fail "exit $code for an over-long line, expected 2"
[[ $out == *"stdin:2: the line is 100000 bytes long; lines may have at most 4096"* ]] || fail "over-long line: $out"

# Good lines to the end: 0, or 1 after a failed expect.
printf 'advance 5.1\nexpect scene 1' | "$modshelf" --headless --script - > /dev/null 2>&1 || fail "a passing session from standard input did not exit 0"
printf 'expect scene 1\nframes 1\n' | "$modshelf" --headless --script - > /dev/null 2>&1
code=$?
[ "$code" -eq 1 ] || fail "exit $code for a failed expect, expected 1"

rm -rf "$work"
[ "$failures" -eq 0 ]
