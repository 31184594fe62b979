#!/bin/sh
# A resize of the window at the size of a 1440x3200 phone, as the window takes it (SDL's
# renderer as the app gets it: opengl on Mesa's llvmpipe under a virtual X display), against a
# bare SDL2 window (BareWindow.cpp, the same renderer) that makes the same resizes and only
# clears and presents. Each program starts at SIZE and goes, a second apart (the app on its main
# list, from 30 s after start), to a size it has not had yet (SIZE less 20x40, 40x80, ...) and
# back to SIZE, RESIZES times in all; the preloaded probe (FirstPresent.cpp) times each from the
# resize asked for to the first frame presented at the new size (and, for the app, to the second:
# its first frame at a new size draws the texts from their textures at the old one, scaled, and
# the next makes them anew). RUNS runs, the two programs
# alternately first; the ratio pairs each resize of the app with the same resize of the bare
# window in the same run. Reports numbers only; never fails on them.
# With $MODSHELF_RESIZE_PAIRS set, the paired times (the app's first frame, the bare window's,
# the app's second frame or "none"; a new size on odd lines) are appended there too, so that
# runs of several invocations can be pooled.
# usage: window_resize.sh BUILD_DIR [RUNS [SIZE [RESIZES]]]   (default 5 1440x3200 6)
set -eu
build=$(cd "$1" && pwd)
runs=${2:-5}
size=${3:-1440x3200}
resizes=${4:-6}
width=${size%x*}
height=${size#*x}
here=$(cd "$(dirname "$0")" && pwd)
modshelf=$build/modshelf
bare=$build/bench/desktop/modshelf_bare_window
probe=$build/bench/desktop/libmodshelf_first_present.so
for f in "$modshelf" "$bare" "$probe"; do
    [ -e "$f" ] || { echo "window_resize: $f is missing (build the release preset)" >&2; exit 2; }
done
font=$(fc-match -f '%{file}' 'Noto Sans')
work=$(mktemp -d)
. "$here/virtual_display.sh"
trap 'stop_virtual_display; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP
start_virtual_display "$((width + 160))x$((height + 160))"

# The sizes gone to, in turn (new ones and SIZE again), and when the app goes to each (seconds
# after start).
sizes="" moments=""
i=0
while [ "$i" -lt "$resizes" ]; do
    k=$((i / 2 + 1))
    if [ $((i % 2)) -eq 0 ]; then sizes="$sizes $((width - 20 * k))x$((height - 40 * k))"; else sizes="$sizes $size"; fi
    moments="$moments $((30 + i))"
    i=$((i + 1))
done
app_flags="--window-size $size --quit-after $((31 + resizes))"
for m in $moments; do
    s=$(echo "$sizes" | awk -v k=$((m - 29)) '{print $k}')
    app_flags="$app_flags --inject-resize $s@$m"
done

# timed NAME COMMAND...: the command under the probe; its resize times go to $work/NAME.
timed() {
    name=$1
    shift
    : >"$work/$name"
    : >"$work/$name.second"
    MODSHELF_RESIZE_PRESENT=$work/$name MODSHELF_RESIZE_SECOND=$work/$name.second MODSHELF_RENDERER=$work/$name.renderer LD_PRELOAD=$probe "$@" >/dev/null
}
run_app() { timed app "$modshelf" $app_flags --data "$work/data" --gallery "$work/gallery"; }
# shellcheck disable=SC2086
run_bare() { timed bare "$bare" "$font" "$width" "$height" $sizes; }

: >"$work/pairs"
i=0
while [ "$i" -lt "$runs" ]; do
    if [ $((i % 2)) -eq 0 ]; then run_app; run_bare; else run_bare; run_app; fi
    if [ "$(wc -l <"$work/app")" -eq "$resizes" ] && [ "$(wc -l <"$work/bare")" -eq "$resizes" ]; then
        # Columns: the app's first frame, the bare window's, the app's second frame ("none").
        paste -d ' ' "$work/app" "$work/bare" "$work/app.second" | awk '{print $1, $2, ($3 == "" ? "none" : $3)}' \
            >>"$work/pairs"
    else
        echo "window_resize: run $i timed $(wc -l <"$work/app") of the app's and $(wc -l <"$work/bare") of the" \
            "bare window's $resizes resizes; left out" >&2
    fi
    i=$((i + 1))
done

stats() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) {print "none"; exit} m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                          printf "%.2f / %.2f / %.2f", v[1], m, v[NR]}'; }
[ -n "${MODSHELF_RESIZE_PAIRS:-}" ] && cat "$work/pairs" >>"$MODSHELF_RESIZE_PAIRS"
echo "window resize at $size, $(wc -l <"$work/pairs") paired resizes in $runs runs (min / median / max)"
echo "  renderer: the app's $(cat "$work/app.renderer" 2>/dev/null || echo '?'), the bare window's" \
    "$(cat "$work/bare.renderer" 2>/dev/null || echo '?') (at the first frame)"
# report LABEL PARITY: the resizes of one kind (0: to a new size, 1: back to SIZE).
report() {
    awk -v p="$2" 'NR % 2 == 1 - p' "$work/pairs" >"$work/kind"
    echo "  $1: modshelf $(awk '{print $1}' "$work/kind" | stats) ms, bare window $(awk '{print $2}' "$work/kind" | stats) ms"
    echo "      ratio $(awk '{printf "%.4f\n", $1 / $2}' "$work/kind" | stats)"
    echo "      the app's second frame at that size $(awk '$3 != "none" {print $3}' "$work/kind" | stats) ms" \
        "($(awk '$3 != "none"' "$work/kind" | wc -l) of $(wc -l <"$work/kind") came before the next resize)"
}
report "to a size not drawn before" 0
report "back to $size" 1
echo "  all: ratio $(awk '{printf "%.4f\n", $1 / $2}' "$work/pairs" | stats)"
