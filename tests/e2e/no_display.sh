#!/usr/bin/env bash
# Starts the program with no display to show its window on (no DISPLAY, no
# WAYLAND_DISPLAY, no platform chosen) and expects one line saying what it
# needs and how to run it without one, and exit status 1, not Qt's abort.
#   usage: no_display.sh PATH_TO_AIRINTAKE
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 PATH_TO_AIRINTAKE" >&2
    exit 2
fi
program=$1
# shellcheck source=scripts/lib/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/work_folder.sh"
work_begin nodisplay

fail() {
    echo "no_display: FAILED: $*" >&2
    echo "---- program output" >&2
    cat "${work}/stderr" >&2
    exit 1
}

set +e
# In one locale whatever the caller's, so that the lines counted are the same.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR= LC_ALL=C.UTF-8 \
    "${program}" >"${work}/stdout" 2>"${work}/stderr"
status=$?
set -e

[[ ${status} -eq 1 ]] || fail "exit status ${status}, expected 1"
[[ ! -s ${work}/stdout ]] || fail "it wrote to standard output"
lines=$(wc -l <"${work}/stderr")
[[ ${lines} -eq 1 ]] || fail "${lines} lines on standard error, expected one"
grep -q "graphical display" "${work}/stderr" || fail "the line does not say what is missing"
grep -q "QT_QPA_PLATFORM=offscreen" "${work}/stderr" || fail "the line does not say how to run without one"
echo "no_display: $(cat "${work}/stderr")"
