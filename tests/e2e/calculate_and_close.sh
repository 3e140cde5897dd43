#!/usr/bin/env bash
# Drives the built program as a person would, in a private X server with a
# window manager: types a speed and a power, clicks "Calcular", copies each
# result field to the clipboard and compares it, then closes the window
# through the window manager (a close request, not a kill) and expects the
# process to end with exit code 0.
#   usage: calculate_and_close.sh PATH_TO_AIRINTAKE
set -euo pipefail

if [[ $# -ne 1 || ! -x $1 ]]; then
    echo "usage: $0 PATH_TO_AIRINTAKE" >&2
    exit 2
fi
program=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/window_layout.sh
source "${here}/../../scripts/lib/window_layout.sh"
# shellcheck source=scripts/lib/x_session.sh
source "${here}/../../scripts/lib/x_session.sh"

title=$(layout_title)
readonly title
# A comma as the decimal symbol, so that the program's reading of the user's
# settings is part of what is checked.
readonly user_locale=pt_BR.UTF-8
readonly speed="3,6"
readonly power="70"
readonly expected_inlet_area="   10000,00 cm2"
readonly expected_inlet_pair=" Duas entradas de  65,00 x 76,92 cm"
readonly expected_outlet="   12000,00 cm2 ou    219,09 x    54,77 cm "

# Centres of the controls in the window's client area, from the stored layout
# at 96 dots per inch (the server is started at that density).
declare -a calcular_at edit3_at edit4_at edit5_at
layout_centre Button1 calcular_at
layout_centre Edit3 edit3_at
layout_centre Edit4 edit4_at
layout_centre Edit5 edit5_at

work=$(mktemp -d "${TMPDIR:-/tmp}/airintake-e2e.XXXXXX")
finish() {
    local status=$?
    x_session_stop
    if [[ ${status} -ne 0 ]]; then
        echo "---- program output" >&2
        cat "${work}/program.log" >&2 2>/dev/null || true
    fi
    rm -rf "${work}"
    exit "${status}"
}
trap finish EXIT
trap 'exit 130' INT TERM HUP

fail() {
    echo "e2e: FAILED: $*" >&2
    exit 1
}

if ! locale -a 2>/dev/null | grep -qix "${user_locale/UTF-8/utf8}"; then
    fail "locale ${user_locale} is not installed: run scripts/setup.sh"
fi

clipboard_is() {
    [[ $(xclip -o -selection clipboard 2>/dev/null; echo x) == "$1x" ]]
}

# Clicks into a field, selects its whole text and copies it, as a person
# would, then waits for the clipboard to hold the expected text.
check_field() {
    local name=$1 window=$2 x=$3 y=$4 expected=$5
    xdotool mousemove --window "${window}" "${x}" "${y}" click 1 key ctrl+a ctrl+c
    if ! x_poll 10 clipboard_is "${expected}"; then
        fail "${name} holds '$(xclip -o -selection clipboard 2>/dev/null)', expected '${expected}'"
    fi
    echo "e2e: ${name} reads '${expected}'"
}

x_session_start "${work}"
x_launch "${program}" "${user_locale}" "${title}" "${work}/program.log"
echo "e2e: window ${window} is up on ${DISPLAY}"

# The focus starts in Edit1 with its text selected; Tab selects Edit2's text.
xdotool type --delay 40 "${speed}"
xdotool key Tab
xdotool type --delay 40 "${power}"
xdotool mousemove --window "${window}" "${calcular_at[@]}" click 1

check_field Edit3 "${window}" "${edit3_at[@]}" "${expected_inlet_area}"
check_field Edit4 "${window}" "${edit4_at[@]}" "${expected_inlet_pair}"
check_field Edit5 "${window}" "${edit5_at[@]}" "${expected_outlet}"

# wmctrl asks the window manager to close the window, which sends the window
# the same request as its close box.
wmctrl -i -c "${window}"
x_poll 20 x_pid_gone "${program_pid}" || fail "the program is still running after the close request"
set +e
wait "${program_pid}"
status=$?
set -e
[[ ${status} -eq 0 ]] || fail "the program ended with exit code ${status}"
echo "e2e: closed through the window manager, exit code 0"
