#!/usr/bin/env bash
# Reads an error box as a screen reader does (over the accessibility bus):
# typed HTML shows as the very text typed, a typed direction override keeps
# to its own run and a NUL ends nothing, and twenty nested tables, which once
# kept the program at full load for minutes, get their box at once.
#   usage: with_atspi.sh box_text_literal.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

drive_needs_atspi box_text_literal
# Generous for a loaded machine and a sanitizer build; the fault took minutes.
readonly box_seconds=10
readonly typed="<b>bold</b><img src='x.png'>"
# The box shows a typed text as a run of its own direction, between these
# two marks (U+2068, U+2069; all written as bytes, whatever the shell's locale).
readonly first_strong_isolate=$'\xe2\x81\xa8' pop_isolate=$'\xe2\x81\xa9'
readonly override=$'\xe2\x80\xae' # U+202E, right-to-left override

# box_reads QUOTED: presses Calcular and reads the box that comes up over the
# bus; fails unless it quotes QUOTED. The box is dismissed either way.
box_reads() {
    local status=0
    click_control Button1
    wait_for_box "${box_seconds}"
    "${here}/atspi_tree.py" --pid "${program_pid}" --timeout 20 --wait-for-text \
        "label \"'${first_strong_isolate}$1${pop_isolate}' is not a valid floating point value.\"" ||
        status=1
    xdotool key Return
    wait_for_no_box 10
    return "${status}"
}

drive_start box_text_literal "${1:-}"

type_into Edit2 "${typed}"
box_reads "${typed}" || drive_fail "the box does not read as the text typed"
echo "box_text_literal: the box reads '${typed}' literally"

# Once read "'12" and no further, and shown as "'.eulav ... si '654".
printf '12\0003%s456' "${override}" >"${work}/nul"
copy_file "${work}/nul"
click_control Edit2
xdotool key ctrl+a ctrl+v
# Copied back out of the field, the text is the very bytes pasted.
xdotool key ctrl+a ctrl+c
x_poll 10 clipboard_holds_file "${work}/nul" || drive_fail "Edit2 does not hold the pasted NUL and override"
box_reads "12^@3${override}456" ||
    drive_fail "the box does not read the NUL and the override in a run of their own"
echo "box_text_literal: a NUL and a direction override read whole, in a run of their own"

tables=$(printf '<table><tr><td>%.0s' {1..20})x
printf '%s' "${tables}" >"${work}/tables"
copy_file "${work}/tables"
click_control Edit2
xdotool key ctrl+a ctrl+v
field_reads Edit2 "${tables}"
click_control Button1
wait_for_box "${box_seconds}"
xdotool key Return
wait_for_no_box 10
echo "box_text_literal: twenty nested tables get their box within ${box_seconds} s"
