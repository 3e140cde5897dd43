#!/usr/bin/env bash
# Reads the program as a screen reader does, over the accessibility bus
# (AT-SPI), in a private X server: every field has its name (and, for the
# results, a description), a result field's text can be read after
# "Calcular", and an error box's text can be read while the box is up.
# Prints the tree it read at each point.
#   usage: with_atspi.sh accessible_names.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

drive_needs_atspi accessible_names

readonly user_locale=pt_BR.UTF-8
# The box shows a typed text as a run of its own direction, between these
# two marks (U+2068, U+2069; written as bytes, whatever the shell's locale).
readonly first_strong_isolate=$'\xe2\x81\xa8' pop_isolate=$'\xe2\x81\xa9'

# The five fields as the bus shows them: role, name, description.
readonly speed_field='text "Velocidade em km/h na subida"'
readonly power_field='text "Potência do moto em HP"'
readonly inlet_field='text "Área de entrada de ar" description="Área necessária para a entrada de ar, em cm2"'
readonly pair_field='text "Medidas de cada uma de duas entradas" description="Largura e altura de cada uma de duas entradas de ar iguais, em cm"'
readonly outlet_field='text "Área de saída de ar" description="Área necessária para a saída de ar, em cm2, e os lados de um retângulo dessa área, em cm"'

# read_tree STEP TEXT...: prints the program's tree once every TEXT is in it.
read_tree() {
    local step=$1 text arguments=()
    shift
    for text in "$@"; do
        arguments+=(--wait-for-text "${text}")
    done
    echo "---- accessibility tree: ${step}"
    "${here}/atspi_tree.py" --pid "${program_pid}" --timeout 20 "${arguments[@]}" ||
        drive_fail "${step}: the tree above lacks a line"
}

drive_start accessible_names "${1:-}" "${user_locale}"

# The window is a frame (once a bare "filler"); the bevel is no stop.
read_tree "at start" "frame \"${title}\"" \
    "${speed_field} text=\"100\"" "${power_field} text=\"70\"" \
    'push button "Calcular"' 'push button "Fechar"' \
    "${inlet_field}" "${pair_field}" "${outlet_field}"

# As a keyboard user: the focus starts in the speed; Tab, Tab reaches Calcular.
xdotool key Tab Tab space
read_tree "after Calcular" \
    "${inlet_field} text=\"   360,00 cm2\"" \
    "${pair_field} text=\" Duas entradas de  12,33 x 14,60 cm\"" \
    "${outlet_field} text=\"   432,00 cm2 ou    41,57 x    10,39 cm \""

# Back to the power, which the keyboard focus selects whole, and a bad figure.
xdotool key shift+Tab
xdotool type --delay 40 "abc"
read_tree "with a bad figure typed" "${power_field} text=\"abc\""
xdotool key Tab space
read_tree "with the error box up" "${power_field} text=\"abc\"" \
    "label \"'${first_strong_isolate}abc${pop_isolate}' is not a valid floating point value.\""

# The box is an alert holding its message and OK, which has the focus: its
# icon and the row of its buttons (once an unnamed image, and a panel that
# said it had the focus) are no stops. The focus may come after the text.
box_tree=$("${here}/atspi_tree.py" --pid "${program_pid}" --timeout 20 \
    --wait-for '^    push button "OK" focused$' | sed -n '/^  alert /,$p') || true
[[ $(grep -c . <<<"${box_tree}") == 3 ]] && grep -q '^    push button "OK" focused$' <<<"${box_tree}" ||
    drive_fail "the box reads otherwise: ${box_tree}"
"${here}/atspi_tree.py" --pid "${program_pid}" --timeout 0 | grep -E '^ {4,}(frame|image|panel|filler) ' &&
    drive_fail "a frame, image, panel or filler inside a window"

xdotool key Return
x_poll 10 bash -c '! "$1" --pid "$2" --timeout 0 | grep -q "^  alert "' _ \
    "${here}/atspi_tree.py" "${program_pid}" || drive_fail "the error box stayed up after Enter"
echo "accessible_names: every field named, results and the error text readable"
