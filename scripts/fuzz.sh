#!/usr/bin/env bash
# Runs every libFuzzer target (the fuzz preset) for SECONDS seconds, one core each, in parallel.
# Corpora grow in build/fuzz/corpus/NAME (seeded from the shipped scenes and sessions); inputs
# that fail land in build/fuzz/findings/NAME/. Copy each one into fuzz/regressions/NAME/ once
# its fault is fixed: ./test runs them all again.
#   scripts/fuzz.sh SECONDS [NAME ...]   (names: scene_loader session colour number)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [scene_loader|session|colour|number ...]" >&2
    exit 2
fi
seconds=$1
shift
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(scene_loader session colour number)

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "$(nproc)"

build=build/fuzz
declare -A dict=([scene_loader]=fuzz/scene.dict [session]=fuzz/session.dict)
pids=()
for name in "${names[@]}"; do
    corpus=$build/corpus/$name
    findings=$build/findings/$name
    mkdir -p "$corpus" "$findings"
    while read -r seed; do
        [ -n "$seed" ] && cp -n "$seed" "$corpus/seed-$(echo "$seed" | md5sum | cut -c1-12)"
    done < "$build/fuzz-seeds/$name.txt"
    [ -d "fuzz/regressions/$name" ] && cp -n fuzz/regressions/"$name"/* "$corpus/" 2>/dev/null || true
    args=(-max_total_time="$seconds" -max_len=16384 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1
          -artifact_prefix="$findings/" "$corpus")
    [ -n "${dict[$name]:-}" ] && args=(-dict="${dict[$name]}" "${args[@]}")
    echo "== fuzz_$name for ${seconds}s (log: $build/fuzz-$name.log)"
    "$build/fuzz/fuzz_$name" "${args[@]}" > "$build/fuzz-$name.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if ! wait "${pids[$i]}"; then
        status=1
        echo "fuzz_$name: FOUND A FAILURE (see $build/fuzz-$name.log and $build/findings/$name/)"
    fi
    stats=$(grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|cov: ' "$build/fuzz-$name.log" | tail -3 | tr '\n' ' ')
    echo "fuzz_$name: $stats"
done
exit "$status"
