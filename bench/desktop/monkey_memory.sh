#!/bin/sh
# Peak resident memory of the monkey (hosts/headless/monkey/) with a screenshot at every settle,
# over runs of different lengths of game time: the same seed makes the same session, so a
# shorter run is the start of a longer one. The monkey turns the phone, resizes the window and
# changes the text size now and then, so the screenshots are drawn at many pixel sizes. A short
# run first measures how much game time an action takes for the seed; then one run a length, side
# by side, each printing the game time it reached and its peak resident memory (the monkey's own
# report, VmHWM). Reports numbers only; never fails on them.
# Usage: bench/desktop/monkey_memory.sh BUILD_DIR SEED HOURS...   (e.g. build/release 501 1 24 72)
set -eu
build=${1:?usage: monkey_memory.sh BUILD_DIR SEED HOURS...}
seed=${2:?usage: monkey_memory.sh BUILD_DIR SEED HOURS...}
shift 2
[ $# -gt 0 ] || set -- 1 24 72
modshelf="$build/modshelf"
[ -x "$modshelf" ] || { echo "no modshelf executable in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run ACTIONS: the monkey's report of a run of that many actions.
run() {
    "$modshelf" --headless --monkey "$seed" --monkey-actions "$1" --monkey-screenshots every-settle
}

probe=2000
hours_per_probe=$(run "$probe" | sed -n "s/^monkey: seed $seed: .*, \([0-9.]*\) h of game time.*/\1/p")
[ -n "$hours_per_probe" ] || { echo "the monkey's report gave no game time" >&2; exit 1; }
for h in "$@"; do
    actions=$(awk -v h="$h" -v p="$hours_per_probe" -v n="$probe" 'BEGIN { printf "%d", h * n / p + 0.5 }')
    (run "$actions" > "$work/$h.txt" 2>&1 || true) &
done
wait
for h in "$@"; do
    game=$(sed -n "s/^monkey: seed $seed: \([0-9]*\) actions.*, \([0-9.]*\) h of game time.*/\2 h (\1 actions)/p" "$work/$h.txt")
    peak=$(sed -n "s/.*peak resident \([0-9.]*\) MB.*/\1/p" "$work/$h.txt")
    verdict=$(grep -E "^monkey: seed $seed: (every invariant held|memory broke|.* broke after)" "$work/$h.txt" | head -1 |
        sed "s/^monkey: seed $seed: //")
    echo "seed $seed, ${game:-no report}: peak resident ${peak:-?} MB; $verdict"
done
