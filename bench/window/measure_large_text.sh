#!/usr/bin/env bash
# Measures the window with a megabyte of text in its focused field: the
# processor time the program takes while nobody touches it, and how long a
# pasted megabyte, a select-all and a typed key take to reach the screen. It
# runs the Release build on a private X server with openbox, as a user would
# drive it; it reports and never fails on the figures.
#   usage: bench/window/measure_large_text.sh [KEYS [PROGRAM]]
#     KEYS     how many keys are typed (default 10)
#     PROGRAM  the program to measure (default: the Release build's, built
#              first), as an earlier build to compare with
#   AIRINTAKE_BUILD_ROOT  where the build folder is (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
#   AIRINTAKE_PASTES      how many times the megabyte is pasted (default 5)
#   AIRINTAKE_IDLE_SECONDS  how long the idle program is watched (default 10)
# A key's time runs from just before xdotool is started to the end of the
# first paint after the program received the key, which
# bench/window/key_to_paint_probe, preloaded into the program, notes; time spent
# waiting behind other work (a paint already under way) counts, as a user
# would feel it. Idle time is the program's user and system time, from /proc.
set -euo pipefail

keys=${1:-10}
pastes=${AIRINTAKE_PASTES:-5}
idle_seconds=${AIRINTAKE_IDLE_SECONDS:-10}
for count in "${keys}" "${pastes}" "${idle_seconds}"; do
    if [[ ! ${count} =~ ^[1-9][0-9]*$ ]]; then
        echo "usage: $0 [KEYS [PROGRAM]] (KEYS a positive whole number; so are" \
            "AIRINTAKE_PASTES and AIRINTAKE_IDLE_SECONDS)" >&2
        exit 2
    fi
done
# Before the library makes the repository the current folder.
given_program=""
if [[ -n ${2:-} ]]; then
    given_program=$(realpath -e "$2") || exit 2
fi
# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
build=${build_root}/build

ensure_packages test
cmake --preset default -B "${build}" >/dev/null
if [[ -n ${given_program} ]]; then
    program=${given_program}
    cmake --build "${build}" -j "${build_jobs}" --target key_to_paint_probe
else
    program=${build}/ui/airintake
    cmake --build "${build}" -j "${build_jobs}" --target airintake key_to_paint_probe
fi
readonly program
readonly probe=${build}/bench/window/libkey_to_paint_probe.so
# A key waits at most this long for its paint before the run is given up.
readonly key_timeout=120
readonly text_bytes=1000000

# shellcheck source=scripts/lib/window_layout.sh
source scripts/lib/window_layout.sh
# shellcheck source=scripts/lib/x_session.sh
source scripts/lib/x_session.sh
work_begin large-text
show_program_output() {
    cat "${work}/program.log" >&2 2>/dev/null
}
work_on_failure show_program_output

fail() {
    echo "measure_large_text: $*" >&2
    exit 1
}

# The probe goes into the program alone, not into the tools that drive it.
printf '#!/bin/sh\nexec env LD_PRELOAD=%q AIRINTAKE_PROBE_OUTPUT=%q %q\n' \
    "${probe}" "${work}/probe" "${program}" >"${work}/probed_program"
chmod +x "${work}/probed_program"

# Percent of one core the program used over SECONDS.
cpu_percent_over() {
    local seconds=$1 before after
    before=$(cpu_ticks)
    sleep "${seconds}"
    after=$(cpu_ticks)
    awk -v ticks=$((after - before)) -v hz="$(getconf CLK_TCK)" -v seconds="${seconds}" \
        'BEGIN { printf "%.1f\n", 100 * ticks / hz / seconds }'
}

cpu_ticks() {
    local stat
    read -r stat <"/proc/${program_pid}/stat"
    # The fields after the command name: utime and stime are its 12th and 13th.
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"${stat}"
}

# Waits, at most 10 s, for a second in which the program runs not at all:
# what a key or paste left to do (a second paint) is counted with it.
settle() {
    local deadline=$((SECONDS + 10)) before
    while ((SECONDS < deadline)); do
        before=$(cpu_ticks)
        sleep 1
        [[ $(cpu_ticks) == "${before}" ]] && return 0
    done
    # A program that never rests (a blinking cursor that repaints a long
    # text) is measured as it is.
    return 0
}

# Milliseconds of processor time the program used since TICKS, per one of COUNT.
ms_per_action_since() {
    awk -v ticks=$(($(cpu_ticks) - $1)) -v hz="$(getconf CLK_TCK)" -v count="$2" \
        'BEGIN { printf "%.0f\n", 1000 * ticks / hz / count }'
}

presses=0

painted_after() {
    awk -v wanted="$1" '$1 == "painted" && $2 >= wanted { found = 1 } END { exit !found }' \
        "${work}/probe" 2>/dev/null
}

# Nanoseconds the program's main thread, which handles every key and paint,
# has run so far: finer than the ticks of the idle figures.
main_thread_ns() {
    local ns _
    read -r ns _ <"/proc/${program_pid}/schedstat"
    echo "${ns}"
}

# timed_key KEY PRESSES: sends KEY (xdotool's spelling; PRESSES is how many
# keys it presses, 2 for ctrl+v) and prints the milliseconds to its paint and
# the milliseconds the main thread ran meanwhile.
timed_key() {
    local key=$1 start ran_before
    presses=$((presses + $2))
    ran_before=$(main_thread_ns)
    start=${EPOCHREALTIME/[.,]/}
    xdotool key "${key}"
    x_poll "${key_timeout}" painted_after "${presses}" ||
        fail "no paint within ${key_timeout} s after key ${key}"
    x_pid_alive "${program_pid}" || fail "the program ended"
    awk -v wanted="${presses}" -v start="${start}" -v ran=$(($(main_thread_ns) - ran_before)) '
        $1 == "painted" && $2 >= wanted { printf "%.1f %.1f\n", ($3 - start) / 1000, ran / 1e6; exit }' \
        "${work}/probe"
}

# The median, least and greatest of column COLUMN of standard input.
summary() {
    cut -d' ' -f"$1" | sort -g | awk '{ value[NR] = $1 } END {
        median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
        printf "%8.1f (%.1f-%.1f)", median, value[1], value[NR] }'
}

clipboard_bytes_are() {
    [[ $(xclip -o -selection clipboard 2>/dev/null | wc -c) -eq $1 ]]
}

x_session_start "${work}"
x_launch "${work}/probed_program" C.UTF-8 "$(layout_title)" "${work}/program.log"
# At start the focus is in Edit1, its text selected.
sleep 1
idle_short=$(cpu_percent_over "${idle_seconds}")

head -c "${text_bytes}" /dev/zero | tr '\0' '7' >"${work}/megabyte"
xclip -selection clipboard -i "${work}/megabyte"
: >"${work}/select_all.ms"
: >"${work}/paste.ms"
ticks_before=$(cpu_ticks)
for ((paste = 1; paste <= pastes; ++paste)); do
    timed_key ctrl+a 2 >>"${work}/select_all.ms"
    timed_key ctrl+v 2 >>"${work}/paste.ms"
done
settle
paste_cost=$(ms_per_action_since "${ticks_before}" "${pastes}")
idle_long=$(cpu_percent_over "${idle_seconds}")

# Typed at the end of the megabyte, where the paste left the cursor.
: >"${work}/key.ms"
ticks_before=$(cpu_ticks)
for ((key = 1; key <= keys; ++key)); do
    timed_key 7 1 >>"${work}/key.ms"
done
settle
key_cost=$(ms_per_action_since "${ticks_before}" "${keys}")

# Every paste and key must have reached the field for the figures to mean
# anything: it holds the megabyte and the typed keys.
xdotool key ctrl+a ctrl+c
x_poll 60 clipboard_bytes_are $((text_bytes + keys)) ||
    fail "Edit1 does not hold the pasted megabyte and ${keys} typed keys"

cat <<EOF
A megabyte of text in the focused field, Edit1 (Xvfb ${DISPLAY} with openbox, C.UTF-8)
  idle, its text "100":     $(printf '%5.1f' "${idle_short}") % of a core over ${idle_seconds} s
  idle, 1 MB in it:         $(printf '%5.1f' "${idle_long}") % of a core over ${idle_seconds} s
                                  ms to the paint           main thread ms to it
                                  median (least-most)       median (least-most)
  select all, ctrl+a (${pastes}):      $(summary 1 <"${work}/select_all.ms")      $(summary 2 <"${work}/select_all.ms")
  paste 1 MB over it (${pastes}):      $(summary 1 <"${work}/paste.ms")      $(summary 2 <"${work}/paste.ms")
  a key typed at its end (${keys}):  $(summary 1 <"${work}/key.ms")      $(summary 2 <"${work}/key.ms")
  processor time in all, per select all and paste: ${paste_cost} ms; per key: ${key_cost} ms
EOF
