#!/usr/bin/env bash
# Drives the built program as a person would, in a private X server with a
# window manager: types a speed and a power, clicks "Calcular", copies each
# result field to the clipboard and compares it, then closes the window
# through the window manager (a close request, not a kill) and expects the
# process to end with exit code 0.
#   usage: calculate_and_close.sh PATH_TO_AIRINTAKE
# The package check runs it against the installed /usr/bin/airintake.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

# A comma as the decimal symbol, so that the program's reading of the user's
# settings is part of what is checked.
readonly user_locale=pt_BR.UTF-8
readonly speed="3,6"
readonly power="70"
readonly expected_inlet_area="   10000,00 cm2"
readonly expected_inlet_pair=" Duas entradas de  65,00 x 76,92 cm"
readonly expected_outlet="   12000,00 cm2 ou    219,09 x    54,77 cm "

if [[ $# -ne 1 ]]; then
    echo "usage: $0 PATH_TO_AIRINTAKE" >&2
    exit 2
fi
drive_start e2e "$1" "${user_locale}"
echo "e2e: window ${window} is up on ${DISPLAY}"

# The focus starts in Edit1 with its text selected; Tab selects Edit2's text.
# Each figure is read back before the next key.
xdotool type --delay 40 "${speed}"
field_reads Edit1 "${speed}"
xdotool key Tab
xdotool type --delay 40 "${power}"
field_reads Edit2 "${power}"
click_control Button1

# Clicks into each field, selects its whole text and copies it, as a person
# would, then waits for the clipboard to hold the expected text.
field_reads Edit3 "${expected_inlet_area}"
echo "e2e: Edit3 reads '${expected_inlet_area}'"
field_reads Edit4 "${expected_inlet_pair}"
echo "e2e: Edit4 reads '${expected_inlet_pair}'"
field_reads Edit5 "${expected_outlet}"
echo "e2e: Edit5 reads '${expected_outlet}'"

# wmctrl asks the window manager to close the window, which sends the window
# the same request as its close box.
wmctrl -i -c "${window}"
x_poll 20 x_pid_gone "${program_pid}" || drive_fail "the program is still running after the close request"
set +e
wait "${program_pid}"
status=$?
set -e
[[ ${status} -eq 0 ]] || drive_fail "the program ended with exit code ${status}"
echo "e2e: closed through the window manager, exit code 0"
