#!/bin/sh
# Counts with callgrind the instructions one default estimate ("100" km/h,
# "70" HP) costs in the engine and in the naive baseline, from the same
# benchmark binary. Usage: bench/count_instructions.sh [BENCH_BINARY [CALLS]]
set -eu

binary=${1:-build/bench/airintake_bench}
calls=${2:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for side in engine naive; do
    valgrind --tool=callgrind --callgrind-out-file="$out/$side" \
        --toggle-collect="airintake::bench::${side}DefaultCalls*" \
        "$binary" --calls-for-callgrind="$calls" >/dev/null 2>&1
    total=$(sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out/$side")
    echo "$side: $((total / calls)) instructions per estimate"
done
