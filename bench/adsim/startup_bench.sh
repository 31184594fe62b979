#!/bin/sh
# Whole-process start-up of the headless app, launch to main list, for the three consent roads.
# Reports milliseconds per run; never fails on a time.
# Usage: bench/adsim/startup_bench.sh BUILD_DIR [RUNS]
set -eu
build=${1:?usage: startup_bench.sh BUILD_DIR [RUNS]}
runs=${2:-10}
modshelf="$build/modshelf"
[ -x "$modshelf" ] || { echo "no modshelf executable in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each session starts at launch (scene 0) and ends once the main list is in view.
road() {
    name=$1; shift
    {
        for control in "$@"; do echo "ads $control"; done
        echo "advance 31"
        echo "expect scene 2"
        echo "expect panels AdsDemo s2"
    } > "$work/$name.session"
}
road no-form
road form 'consent TRUE'
road consent-failure 'consent-fail 2 "HTTP 503"'

for name in no-form form consent-failure; do
    start=$(date +%s%N)
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$modshelf" --headless --script "$work/$name.session" --data "$work/data" --gallery "$work/gallery" >/dev/null
        i=$((i + 1))
    done
    end=$(date +%s%N)
    echo "startup road $name: $(( (end - start) / runs / 1000000 )) ms per run ($runs runs, 31 s of game time)"
done
