#!/bin/sh
# Desktop host figures under one virtual X display, each as a ratio to its baseline from the
# same run, min / median / max over paired runs:
#   - start to first presented frame, against a bare SDL2 window drawing one label
#     (bench/desktop/BareWindow.cpp); and start to exit after that frame;
#   - resident memory on the splash, on the main list and after a walk through every screen,
#     against the bare window's at its first frame;
#   - CPU time over 10 s idle on the main list, event-driven against redrawing every frame, and
#     over 10 s minimised (redrawing every frame when not).
# A resize of the window is timed against the bare window's by window_resize.sh.
# Both programs are timed by the same preloaded probe (FirstPresent.cpp). Reports numbers only;
# it never fails on a time.
# Both windows are SIZE (WIDTHxHEIGHT pixels, default 540x960) on a virtual display that holds them.
# usage: desktop_bench.sh BUILD_DIR [RUNS] [SIZE]   (RUNS at least 10, default 10)
set -eu
build=$(cd "$1" && pwd)
runs=${2:-10}
size=${3:-540x960}
[ "$runs" -ge 10 ] || { echo "desktop_bench: RUNS must be at least 10" >&2; exit 2; }
width=${size%x*}
height=${size#*x}
if [ -z "${DISPLAY:-}" ]; then
    exec sh "$(dirname "$0")/../../scripts/virtual_display.sh" \
        --screen "$((width > 1280 ? width + 100 : 1280))x$((height > 1024 ? height + 100 : 1024))" sh "$0" "$@"
fi
modshelf=$build/modshelf
bare=$build/bench/desktop/modshelf_bare_window
probe=$build/bench/desktop/libmodshelf_first_present.so
for f in "$modshelf" "$bare" "$probe"; do [ -e "$f" ] || { echo "desktop_bench: $f is missing (build the release preset)" >&2; exit 2; }; done
font=$(fc-match -f '%{file}' 'Noto Sans')
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The app as every run starts it (the folder names hold no blanks: mktemp's).
app="$modshelf --window-size $size --data $work/data --gallery $work/gallery"

now() { date +%s%N; }
# min / median / max of the numbers on standard input.
stats() { sort -g | awk '{v[NR] = $1} END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                          printf "%.2f / %.2f / %.2f", v[1], m, v[NR]}'; }

# One probed run: prints "ms-to-first-present ms-to-exit rss-kB-at-first-present".
probed() {
    rm -f "$work/present"
    t0=$(now)
    MODSHELF_FIRST_PRESENT=$work/present LD_PRELOAD=$probe "$@" >/dev/null
    t1=$(now)
    read -r at rss <"$work/present"
    echo "$(( (at - t0) / 1000 )) $(( (t1 - t0) / 1000 )) $rss" | awk '{printf "%.3f %.3f %d\n", $1 / 1000, $2 / 1000, $3}'
}

# Paired runs, alternating which program goes first.
: >"$work/pairs"
i=0
while [ "$i" -lt "$runs" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        a=$(probed $app --quit-after-frames 1); b=$(probed "$bare" "$font" "$width" "$height")
    else
        b=$(probed "$bare" "$font" "$width" "$height"); a=$(probed $app --quit-after-frames 1)
    fi
    echo "$a $b" >>"$work/pairs"
    i=$((i + 1))
done
column() { awk -v c="$1" '{print $c}' "$work/pairs"; }
ratios() { awk -v a="$1" -v b="$2" '{printf "%.4f\n", $a / $b}' "$work/pairs"; }

echo "desktop start-up in a $size window, $runs paired runs (min / median / max)"
echo "  first frame presented:  modshelf $(column 1 | stats) ms, bare window $(column 4 | stats) ms"
echo "                          ratio $(ratios 1 4 | stats)"
echo "  exit after that frame:  modshelf $(column 2 | stats) ms, bare window $(column 5 | stats) ms"
echo "                          ratio $(ratios 2 5 | stats)"
echo "  memory on the splash:   modshelf $(column 3 | stats) kB, bare window $(column 6 | stats) kB"
echo "                          ratio $(ratios 3 6 | stats)"
bare_rss=$(column 6 | stats | awk '{print $3}')

# Resident memory of the app at given seconds after its start, over RUNS runs side by side
# (they sleep most of the time), each with folders of its own. Writes one line per run to
# $work/rss (kB at each moment) and the run's output to $work/run-N.out.
sample_rss() {
    quit=$1; shift
    moments=$1; shift
    : >"$work/rss"
    i=0
    while [ "$i" -lt "$runs" ]; do
        (
            "$modshelf" --window-size "$size" --data "$work/run-$i/data" --gallery "$work/run-$i/gallery" \
                --quit-after "$quit" "$@" >"$work/run-$i.out" &
            pid=$!
            line="" last=0
            for m in $moments; do
                sleep $((m - last)); last=$m
                line="$line $(awk '/VmRSS/ {print $2}' "/proc/$pid/status")"
            done
            wait $pid
            echo "$line" >>"$work/rss"
        ) &
        i=$((i + 1))
    done
    wait
}
rss_ratios() { awk -v c="$1" -v b="$bare_rss" '{printf "%.4f\n", $c / b}' "$work/rss" | stats; }

# The main list is up about 24 s after launch: two 5 s splashes, then the ad start-up.
sample_rss 32 "30"
echo "  memory on the main list: modshelf $(awk '{print $1}' "$work/rss" | stats) kB"
echo "                          ratio to the bare window's median $(rss_ratios 1)"

# The walk through every screen, checked headless first, then as taps in the window at the
# times of its presses; it ends on the main list.
walk=$(dirname "$0")/walk.session
if "$modshelf" --headless --script "$walk" >"$work/walk.out" 2>&1; then
    taps=$(awk '/^advance/ {t += $2} /^press/ {printf " --inject-tap %s@%s", $2, t}' "$walk")
    end=$(awk '/^advance/ {t += $2} END {printf "%d", t + 2}' "$walk")
    sample_rss $((end + 3)) "$end" --ads-user finish --quit-report /Main/Panels/s2 $taps
    reached=$(cat "$work"/run-*.out | grep -c '^/Main/Panels/s2: shown' || true)
    echo "  memory after walking every screen (${end} s; $reached of $runs walks ended on the main list):"
    echo "                          modshelf $(awk '{print $1}' "$work/rss" | stats) kB"
    echo "                          ratio to the bare window's median $(rss_ratios 1)"
else
    echo "  memory after walking every screen: not measured, $walk no longer holds:"
    sed 's/^/    /' "$work/walk.out"
fi

# CPU ticks (user + system) of a process.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
idle_run() {
    $app --quit-after 40 "$@" >/dev/null &
    pid=$!
    sleep 28
    a=$(ticks $pid)
    sleep 10
    b=$(ticks $pid)
    wait $pid
    echo "$(echo "scale=3; ($b - $a) / $hz" | bc)"
}
idle_cpu=$(idle_run --redraw changes)
busy_cpu=$(idle_run --redraw always)
echo "CPU time over 10 s on the main list: event-driven ${idle_cpu} s, redrawing every frame ${busy_cpu} s"
if [ "$(echo "$busy_cpu > 0" | bc)" = 1 ]; then
    echo "  share: $(echo "scale=2; 100 * $idle_cpu / $busy_cpu" | bc) %"
fi
# Minimised from 26 s to the end: the samples from 28 to 38 s fall inside.
minimised_cpu=$(idle_run --redraw always --inject-minimise 20@26)
echo "CPU time over 10 s minimised: ${minimised_cpu} s"
