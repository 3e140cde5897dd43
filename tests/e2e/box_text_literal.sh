#!/usr/bin/env bash
# Reads an error box as a screen reader does (over the accessibility bus):
# typed HTML shows as the very text typed, and twenty nested tables, which
# once kept the program at full load for minutes, get their box at once.
#   usage: with_atspi.sh box_text_literal.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

drive_needs_atspi box_text_literal
# Generous for a loaded machine and a sanitizer build; the fault took minutes.
readonly box_seconds=10
readonly typed="<b>bold</b><img src='x.png'>"

drive_start box_text_literal "${1:-}"

xdotool key Tab
xdotool type --delay 20 "${typed}"
click_control Button1
wait_for_box "${box_seconds}"
"${here}/atspi_tree.py" --pid "${program_pid}" --timeout 20 \
    --wait-for-text "label \"'${typed}' is not a valid floating point value.\"" ||
    drive_fail "the box does not read as the text typed"
xdotool key Return
wait_for_no_box 10
echo "box_text_literal: the box reads '${typed}' literally"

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
