#!/bin/sh
# Whole-process headless runs, launch included, in milliseconds (min / median / max over RUNS
# runs of each, interleaved): an empty session; the start-up road to the main scene (10 s of
# game time); and to the main list in view for the three consent roads (31 s of game time).
# Reports numbers only; never fails on a time.
# Usage: bench/adsim/startup_bench.sh BUILD_DIR [RUNS]   (RUNS at least 10, default 20)
set -eu
build=${1:?usage: startup_bench.sh BUILD_DIR [RUNS]}
runs=${2:-20}
[ "$runs" -ge 10 ] || { echo "startup_bench: RUNS must be at least 10" >&2; exit 2; }
modshelf="$build/modshelf"
[ -x "$modshelf" ] || { echo "no modshelf executable in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# session NAME LINES...: a session that starts at launch (scene 0, no frame run yet).
session() {
    name=$1; shift
    : >"$work/$name.session"
    for line in "$@"; do echo "$line" >>"$work/$name.session"; done
}
session empty "expect scene 0"
session main-scene "advance 10.05" "expect scene 2"
list="advance 31|expect scene 2|expect panels AdsDemo s2"
road() { name=$1; shift; IFS='|'; set -- "$@" $list; unset IFS; session "$name" "$@"; }
road list-no-form
road list-form "ads consent TRUE"
road list-consent-failure 'ads consent-fail 2 "HTTP 503"'
names="empty main-scene list-no-form list-form list-consent-failure"

now() { date +%s%N; }
i=0
while [ "$i" -lt "$runs" ]; do
    for name in $names; do
        t0=$(now)
        "$modshelf" --headless --script "$work/$name.session" >/dev/null || { echo "startup_bench: $name failed" >&2; exit 1; }
        t1=$(now)
        echo "$(( (t1 - t0) / 1000 ))" >>"$work/$name.times"
    done
    i=$((i + 1))
done

echo "headless whole-process runs, $runs each (min / median / max, ms)"
for name in $names; do
    sort -n "$work/$name.times" | awk -v n="$name" '{v[NR] = $1 / 1000}
        END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
             printf "  %-22s %6.1f / %6.1f / %6.1f\n", n, v[1], m, v[NR]}'
done
