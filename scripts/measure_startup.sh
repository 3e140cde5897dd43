#!/usr/bin/env bash
# Measures, side by side in one run, the program against a Qt window that
# shows one label, built beside it (perf/bare_window): the time from starting
# the process to its first painted window, and the process's peak memory
# (maximum resident set). Both run alternately RUNS times on a private X
# server with a window manager; the medians and the ratios are printed. The
# goal is at most 1.1 times the label window in both; the script reports but
# never fails on it. The label makes the yardstick start the font system, as
# every window that shows text must; an empty window never does.
#   usage: scripts/measure_startup.sh [RUNS]      (default 15)
#   AIRINTAKE_BUILD_ROOT  where the build folder is (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
# The first paint is noted by perf/first_paint_probe, preloaded into both
# programs, which then ends the program; /usr/bin/time gives the peak memory.
set -euo pipefail

runs=${1:-15}
if [[ ! ${runs} =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [RUNS]" >&2
    exit 2
fi
# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build

ensure_packages test
cmake --preset default -B "${build}" >/dev/null
cmake --build "${build}" -j "${build_jobs}" --target airintake bare_window first_paint_probe

readonly program=${build}/ui/airintake
readonly bare=${build}/perf/bare_window
readonly probe=${build}/perf/libfirst_paint_probe.so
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
        timeout -k 5 "${run_timeout}" env LD_PRELOAD="${probe}" "${executable}" \
        >>"${work}/programs.log" 2>&1 &
    pid=$!
    x_track_pid "${pid}"
    status=0
    wait "${pid}" || status=$?
    # Ended and waited for: its number may be reused by now.
    unset 'x_session_pids[-1]'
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

x_session_start "${work}"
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
    function verdict(ratio) { return ratio <= 1.1 ? "goal met" : "goal missed" }
    BEGIN {
        printf "Start-up to the first painted window and peak memory, medians of %d runs each\n", runs
        printf "(alternating, Xvfb %s with openbox):\n", display
        printf "  %-16s %12s %14s\n", "", "start-up ms", "peak mem KiB"
        printf "  %-16s %12.1f %14d\n", "airintake", pms, pkib
        printf "  %-16s %12.1f %14d\n", "label window", bms, bkib
        printf "  %-16s %12.2f %14.2f\n", "ratio", pms / bms, pkib / bkib
        printf "  start-up: %s, memory: %s (goal: at most 1.1 each)\n",
            verdict(pms / bms), verdict(pkib / bkib)
    }'
