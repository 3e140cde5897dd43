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

xdotool key Tab
xdotool type --delay 20 "${typed}"
box_reads "${typed}" || drive_fail "the box does not read as the text typed"
echo "box_text_literal: the box reads '${typed}' literally"

# Once read "'12" and no further, and shown as "'.eulav ... si '654".
printf '12\0003%s456' "${override}" | xclip -selection clipboard -i >/dev/null 2>&1
x_poll 10 bash -c '[[ $(xclip -o -selection clipboard 2>/dev/null | wc -c) -eq 10 ]]' ||
    drive_fail "the clipboard did not take the NUL and the override"
click_control Edit2
xdotool key ctrl+a ctrl+v
box_reads "12^@3${override}456" ||
    drive_fail "the box does not read the NUL and the override in a run of their own"
echo "box_text_literal: a NUL and a direction override read whole, in a run of their own"

tables=$(printf '<table><tr><td>%.0s' {1..20})x
printf '%s' "${tables}" | xclip -selection clipboard -i
x_poll 10 clipboard_is "${tables}" || drive_fail "the clipboard did not take the tables"
click_control Edit2
xdotool key ctrl+a ctrl+v
click_control Button1
wait_for_box "${box_seconds}"
xdotool key Return
wait_for_no_box 10
echo "box_text_literal: twenty nested tables get their box within ${box_seconds} s"
