#!/usr/bin/env bash
# Pastes through the clipboard as a user does: a figure copied with its line
# break ("100\n" from a terminal, "70\r\nmore" from a spreadsheet) keeps only
# its first line, and the pair computes.
#   usage: paste_line_breaks.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

drive_start paste_line_breaks "${1:-}"

printf '100\n' >"${work}/speed"
printf '70\r\nmore' >"${work}/power"
# The focus starts in Edit1 with its text selected. Each paste is read back
# before the clipboard changes again: the program asks for its content only
# when it handles the keys.
copy_file "${work}/speed"
xdotool key ctrl+v
field_reads Edit1 100
copy_file "${work}/power"
click_control Edit2
xdotool key ctrl+a ctrl+v
field_reads Edit2 70
click_control Button1
field_reads Edit3 "   360.00 cm2"
echo "paste_line_breaks: pasted \"100\\n\" and \"70\\r\\nmore\" give the results of 100 and 70"
