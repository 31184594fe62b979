#!/bin/sh
# Memory of long headless runs that take screenshots: runs of 1 to ROUNDS rounds, each round one
# shot of every panel of the main screen and of every other scene in each of the five languages
# (185 shots). Prints the peak resident memory of each run in MB (sampled every 0.1 s): about the
# same for every length when the screenshots let go of what departed scenes drew and keep the
# rest within the window's budgets. Reports numbers only; never fails on them.
# Usage: bench/desktop/screenshot_memory.sh BUILD_DIR [ROUNDS]   (default 3)
set -eu
build=${1:?usage: screenshot_memory.sh BUILD_DIR [ROUNDS]}
rounds=${2:-3}
modshelf="$build/modshelf"
[ -x "$modshelf" ] || { echo "no modshelf executable in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shots ROUNDS: the session of that many rounds.
shots() {
    echo "advance 31"
    for round in $(seq 1 "$1"); do
        for language in English Russian Spanish Portuguese Arabic; do
            printf 'language %s\nload 2\nadvance 16\n' "$language"
            for k in $(seq 1 18); do
                printf 'call AdsDemo.NotAd /Main/Panels/s%s\nframes 1\nscreenshot "%s/shot.png"\n' "$k" "$work"
            done
            for scene in $(seq 3 21); do
                printf 'load %s\nframes 2\nscreenshot "%s/shot.png"\n' "$scene" "$work"
            done
        done
    done
}

for n in $(seq 1 "$rounds"); do
    shots "$n" > "$work/shots.session"
    "$modshelf" --headless --script "$work/shots.session" --data "$work/data" --gallery "$work/gallery" > /dev/null &
    pid=$!
    peak=0
    while kill -0 "$pid" 2> /dev/null; do
        hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
        [ -n "$hwm" ] && [ "$hwm" -gt "$peak" ] && peak=$hwm
        sleep 0.1
    done
    wait "$pid"
    echo "$n round(s), $((n * 185)) screenshots: peak resident $((peak / 1024)) MB"
done
