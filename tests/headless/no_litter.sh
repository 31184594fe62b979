#!/bin/sh
# Headless runs leave nothing in the temporary area, however they end; folders the user gave
# are kept. The temporary area is a private one, so other tests running meanwhile don't count.
# usage: no_litter.sh MODSHELF WORK_DIR
set -u
modshelf=$1
work=$2
rm -rf "$work"
mkdir -p "$work/tmp" "$work/content/scenes" "$work/mine/data"
TMPDIR="$work/tmp"
export TMPDIR
echo '{' > "$work/content/scenes/index.json"
printf 'advance 5.1\nexpect scene 1\n' > "$work/pass.session"
printf 'expect scene 1\n' > "$work/fail.session"
printf 'frames 1\npress /FirstSplash/Missing\n' > "$work/error.session"
printf 'advance 36000\n' > "$work/long.session"
echo keep > "$work/mine/data/note"
mine="--data $work/mine/data --gallery $work/mine/gallery"
failures=0

# check WHAT EXPECTED_EXIT ACTUAL_EXIT
check() {
    if [ "$3" -ne "$2" ]; then
        echo "no_litter: $1: exit $3, expected $2" >&2
        failures=$((failures + 1))
    fi
    left=$(ls -A "$TMPDIR")
    if [ -n "$left" ]; then
        echo "no_litter: $1 left in the temporary area: $left" >&2
        failures=$((failures + 1))
        rm -rf "${TMPDIR:?}"/*
    fi
}

# killed WHAT SIGNAL EXPECTED_EXIT FOLDERS [FLAGS]: a long session, ended by SIGNAL once it has
# made FOLDERS folders of its own (given a moment when it makes none).
killed() {
    what=$1 sig=$2 expected=$3 folders=$4
    shift 4
    "$modshelf" --headless --script "$work/long.session" "$@" &
    pid=$!
    tries=0
    while [ "$(ls -A "$TMPDIR" | wc -l)" -lt "$folders" ] && [ $tries -lt 100 ]; do
        sleep 0.05
        tries=$((tries + 1))
    done
    [ "$folders" -eq 0 ] && sleep 0.5
    kill -s "$sig" "$pid"
    wait "$pid"
    check "$what" "$expected" $?
}

"$modshelf" --headless --script "$work/pass.session"
check "a session that passes" 0 $?
"$modshelf" --headless --script "$work/fail.session" >/dev/null
check "a failed expect" 1 $?
"$modshelf" --headless --script "$work/error.session" 2>/dev/null
check "a line that cannot run" 2 $?
"$modshelf" --headless --script "$work/pass.session" --content "$work/content" 2>/dev/null
check "broken scene data" 2 $?
killed "SIGTERM" TERM 143 2
killed "SIGHUP" HUP 129 2
# Standard output closed by its reader: the next trace line ends the app with SIGPIPE.
"$modshelf" --headless --trace --script "$work/long.session" | head -n 1 >/dev/null
check "a closed pipe" 0 0

# Folders the user names are the user's: kept after an ordinary end and after a signal.
# shellcheck disable=SC2086
"$modshelf" --headless --script "$work/pass.session" $mine
check "given folders" 0 $?
# shellcheck disable=SC2086
killed "given folders, SIGTERM" TERM 143 0 $mine
for kept in "$work/mine/data/note" "$work/mine/gallery"; do
    [ -e "$kept" ] || { echo "no_litter: $kept was removed" >&2; failures=$((failures + 1)); }
done

rm -rf "$work"
[ "$failures" -eq 0 ] || exit 1
echo "no_litter: nothing left behind"
