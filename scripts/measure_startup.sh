#!/usr/bin/env bash
# Measures, side by side in one run, the program against its window written
# plainly in Qt, built beside it (bench/window/bare_window): the time from starting
# the process to its first painted window, and the process's peak memory
# (maximum resident set). Both run alternately RUNS times on a private X
# server with a window manager; the medians and the ratios are printed. The
# goals are a start-up and a peak memory no greater than the plain window's;
# the script reports but never fails on them.
#   usage: scripts/measure_startup.sh [RUNS]      (default 15)
#          scripts/measure_startup.sh --instructions
# The second form counts, with callgrind, the instructions each runs from its
# start to its first paint, once each: a figure that the machine's load does
# not move, for comparing builds on a busy machine.
#   AIRINTAKE_BUILD_ROOT  where the build folder is (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
# The first paint is noted by bench/window/first_paint_probe, preloaded into both
# programs, which then ends the program; /usr/bin/time gives the peak memory.
set -euo pipefail

count_instructions=0
if [[ ${1:-} == --instructions ]]; then
    count_instructions=1
    shift
fi
runs=${1:-15}
if [[ ! ${runs} =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [RUNS] | --instructions" >&2
    exit 2
fi
# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build

ensure_packages test
cmake --preset default -B "${build}" >/dev/null
cmake --build "${build}" -j "${build_jobs}" --target airintake bare_window first_paint_probe

readonly program=${build}/ui/airintake
readonly bare=${build}/bench/window/bare_window
readonly paint_probe=${build}/bench/window/libfirst_paint_probe.so
readonly run_timeout=30

# shellcheck source=scripts/lib/x_session.sh
source scripts/lib/x_session.sh
work_begin measure

# measure_once EXECUTABLE: prints "startup_ms peak_kib": the time from just
# before the process is started to its first painted window, and its maximum
# resident set size.
measure_once() {
    local executable=$1 start pid status
    rm -f "${work}/probe" "${work}/time"
    start=${EPOCHREALTIME/[.,]/}
    # time's figure covers timeout's child, the program: a child's peak
    # memory is reported with the process that waited for it.
    AIRINTAKE_PROBE_OUTPUT=${work}/probe /usr/bin/time -f %M -o "${work}/time" \
        timeout -k 5 "${run_timeout}" env LD_PRELOAD="${paint_probe}" "${executable}" \
        >>"${work}/programs.log" 2>&1 &
    pid=$!
    x_track_pid "${pid}"
    status=0
    wait "${pid}" || status=$?
    x_untrack_pid "${pid}"
    if [[ ${status} -ne 0 || ! -s ${work}/probe ]]; then
        echo "measure: ${executable} ended with ${status} before its first paint" >&2
        cat "${work}/programs.log" >&2
        return 1
    fi
    awk -v start="${start}" -v peak="$(tail -n 1 "${work}/time")" \
        '$1 == "first_paint" { printf "%.2f %d\n", ($2 - start) / 1000, peak }' "${work}/probe"
}

median() {
    sort -g | awk '{ value[NR] = $1 } END {
        if (NR % 2) print value[(NR + 1) / 2]; else print (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

# instructions_once EXECUTABLE: prints the instructions the process ran to its
# first paint. The child libdbus forks to look for a session bus is not
# counted.
instructions_once() {
    local executable=$1 pid
    rm -f "${work}/callgrind.out"
    AIRINTAKE_PROBE_OUTPUT=${work}/probe LD_PRELOAD="${paint_probe}" \
        timeout -k 5 $((run_timeout * 20)) valgrind --tool=callgrind --child-silent-after-fork=yes \
        --callgrind-out-file="${work}/callgrind.out" "${executable}" >>"${work}/programs.log" 2>&1 &
    pid=$!
    x_track_pid "${pid}"
    wait "${pid}" || {
        echo "measure: ${executable} under callgrind failed" >&2
        cat "${work}/programs.log" >&2
        return 1
    }
    x_untrack_pid "${pid}"
    awk '/^totals:/ { print $2; exit }' "${work}/callgrind.out"
}

x_session_start "${work}"
if [[ ${count_instructions} == 1 ]]; then
    program_count=$(instructions_once "${program}")
    bare_count=$(instructions_once "${bare}")
    awk -v p="${program_count}" -v b="${bare_count}" 'BEGIN {
        printf "Instructions from the start to the first painted window (callgrind):\n"
        printf "  %-16s %14.1f million\n", "airintake", p / 1e6
        printf "  %-16s %14.1f million\n", "plain window", b / 1e6
        printf "  %-16s %14.3f\n", "ratio", p / b
    }'
    exit 0
fi
# One run of each, unmeasured, so that both find their libraries in the page cache.
measure_once "${program}" >/dev/null
measure_once "${bare}" >/dev/null

: >"${work}/program.runs"
: >"${work}/bare.runs"
for ((run = 1; run <= runs; ++run)); do
    # Alternate which goes first, so that a drift in the machine's load
    # weighs on both alike.
    if ((run % 2)); then
        measure_once "${program}" >>"${work}/program.runs"
        measure_once "${bare}" >>"${work}/bare.runs"
    else
        measure_once "${bare}" >>"${work}/bare.runs"
        measure_once "${program}" >>"${work}/program.runs"
    fi
done

program_ms=$(cut -d' ' -f1 "${work}/program.runs" | median)
bare_ms=$(cut -d' ' -f1 "${work}/bare.runs" | median)
program_kib=$(cut -d' ' -f2 "${work}/program.runs" | median)
bare_kib=$(cut -d' ' -f2 "${work}/bare.runs" | median)

awk -v runs="${runs}" -v display="${DISPLAY}" \
    -v pms="${program_ms}" -v bms="${bare_ms}" -v pkib="${program_kib}" -v bkib="${bare_kib}" '
    function verdict(ratio, goal) { return ratio <= goal ? "goal met" : "goal missed" }
    BEGIN {
        printf "Start-up to the first painted window and peak memory, medians of %d runs each\n", runs
        printf "(alternating, Xvfb %s with openbox):\n", display
        printf "  %-16s %12s %14s\n", "", "start-up ms", "peak mem KiB"
        printf "  %-16s %12.1f %14d\n", "airintake", pms, pkib
        printf "  %-16s %12.1f %14d\n", "plain window", bms, bkib
        printf "  %-16s %12.2f %14.2f\n", "ratio", pms / bms, pkib / bkib
        printf "  start-up: %s (goal: at most 1.0), memory: %s (goal: at most 1.0)\n",
            verdict(pms / bms, 1.0), verdict(pkib / bkib, 1.0)
    }'
