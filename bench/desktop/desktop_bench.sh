#!/bin/sh
# Desktop host figures, under one virtual X display: start to first drawn frame against a bare
# SDL2 window drawing one label; CPU time over 10 s idle on the main list, event-driven against
# forced redraw of every frame; resident memory on the main list. Reports numbers only.
# usage: desktop_bench.sh BUILD_DIR [RUNS]
set -eu
build=$1
runs=${2:-5}
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" sh "$0" "$@"; fi
modshelf=$build/modshelf
bare=$build/bench/desktop/modshelf_bare_window
font=$(fc-match -f '%{file}' 'Noto Sans')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc; }

echo "start to first drawn frame (wall time of start, one frame, exit; $runs runs each)"
app_total=0; bare_total=0
i=0
while [ $i -lt "$runs" ]; do
    t0=$(now); "$modshelf" --window-size 540x960 --data "$work/data" --gallery "$work/gallery" --quit-after-frames 1 >/dev/null; t1=$(now)
    "$bare" "$font"; t2=$(now)
    app_total=$(echo "$app_total + $t1 - $t0" | bc); bare_total=$(echo "$bare_total + $t2 - $t1" | bc)
    i=$((i + 1))
done
app_mean=$(echo "scale=4; $app_total / $runs" | bc); bare_mean=$(echo "scale=4; $bare_total / $runs" | bc)
echo "  modshelf:    ${app_mean} s"
echo "  bare window: ${bare_mean} s"
echo "  ratio:       $(echo "scale=2; $app_mean / $bare_mean" | bc)"

# CPU ticks (user + system) of a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

idle_run() {
    "$modshelf" --window-size 540x960 --data "$work/data" --gallery "$work/gallery" --quit-after 40 "$@" >/dev/null &
    pid=$!
    sleep 28  # the main list is up about 24 s after launch
    a=$(ticks $pid)
    sleep 10
    b=$(ticks $pid)
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    wait $pid
    echo "$(echo "scale=3; ($b - $a) / $hz" | bc) $rss"
}
set -- $(idle_run --redraw changes); idle_cpu=$1; idle_rss=$2
set -- $(idle_run --redraw always); busy_cpu=$1; busy_rss=$2
echo "CPU time over 10 s on the main list"
echo "  event-driven:        ${idle_cpu} s"
echo "  redraw every frame:  ${busy_cpu} s"
if [ "$(echo "$busy_cpu > 0" | bc)" = 1 ]; then
    echo "  share:               $(echo "scale=2; 100 * $idle_cpu / $busy_cpu" | bc) %"
fi
echo "resident memory on the main list: ${idle_rss} kB (redrawing every frame: ${busy_rss} kB)"
