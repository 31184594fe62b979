#!/usr/bin/env bash
# Runs the monkey (hosts/headless/monkey/) for MINUTES minutes in the ASan + UBSan build: seed
# after seed, one process at a time, each a random session of ACTIONS steps (default 2000) with
# the invariants checked after every settle, run again without its screenshots to the same trace.
# Each run's report goes to build/asan/monkey/log;
# a seed that breaks an invariant (or crashes, or trips a sanitizer) leaves its whole output,
# with the shortest session that still fails, in build/asan/monkey/findings/seed-N.txt. Seeds
# start at FIRST_SEED (default: the current time, printed, so a soak can be run again).
#   scripts/monkey.sh MINUTES [FIRST_SEED [ACTIONS]]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || { [ $# -ge 2 ] && ! [[ "$2" =~ ^[0-9]+$ ]]; } ||
    { [ $# -ge 3 ] && ! [[ "$3" =~ ^[0-9]+$ ]]; }; then
    echo "usage: scripts/monkey.sh MINUTES [FIRST_SEED [ACTIONS]]" >&2
    exit 2
fi
minutes=$1
seed=${2:-$(date +%s)}
actions=${3:-2000}

cmake --preset asan > /dev/null
cmake --build --preset asan -j "$(nproc)" --target modshelf modshelf_display

out=build/asan/monkey
mkdir -p "$out/findings"
log=$out/log
: > "$log"
echo "== monkey for ${minutes} min from seed $seed, $actions actions a run (log: $log)"
end=$(( $(date +%s) + minutes * 60 ))
runs=0 failed=0 done_actions=0
hours=0
first=$seed
while [ "$(date +%s)" -lt "$end" ]; do
    set +e
    report=$(build/asan/modshelf --headless --monkey "$seed" --monkey-actions "$actions" 2>&1)
    code=$?
    set -e
    printf '%s\n' "$report" | grep -v ': shrinking: ' >> "$log"
    runs=$((runs + 1))
    summary=$(printf '%s\n' "$report" | grep -m1 "^monkey: seed $seed: [0-9]* actions" || true)
    if [[ $summary =~ :\ ([0-9]+)\ actions.*,\ ([0-9.]+)\ h\ of\ game\ time ]]; then
        done_actions=$((done_actions + BASH_REMATCH[1]))
        hours=$(awk -v a="$hours" -v b="${BASH_REMATCH[2]}" 'BEGIN { printf "%.2f", a + b }')
    fi
    if [ "$code" -ne 0 ]; then
        failed=$((failed + 1))
        printf '%s\n' "$report" > "$out/findings/seed-$seed.txt"
        echo "monkey: seed $seed: FOUND A FAILURE (exit $code, see $out/findings/seed-$seed.txt)"
    fi
    seed=$((seed + 1))
done
# Screens no run saw: those every run's report lists as not seen.
never=$(grep -E '^monkey: seed [0-9]+: [0-9]+ actions' "$log" | awk -v runs="$runs" '
    { n = 0; if (match($0, /screens seen \(not [^)]*\)/)) { list = substr($0, RSTART + 18, RLENGTH - 19); n = split(list, s, ", ") }
      for (i = 1; i <= n; i++) count[s[i]]++ }
    END { for (k in count) if (count[k] == runs) print k }' | sort -V | paste -sd, - | sed 's/,/, /g')
echo "monkey: $runs runs (seeds $first to $((seed - 1))), $done_actions actions, $hours h of game time, $failed failing;" \
     "screens no run saw: ${never:-none}"
[ "$failed" -eq 0 ]
