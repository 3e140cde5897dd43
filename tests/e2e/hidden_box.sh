#!/usr/bin/env bash
# The error boxes on a real desktop (Xvfb with openbox): each is a dialog
# owned by the main window, without a maximise action; minimised through the
# window manager, it comes back shown and active once the user turns to the
# window, and after it the window computes again. The domain-error box is
# wide enough for a longer caption, and captions show as the title rule
# gives them.
#   usage: hidden_box.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

# Named so that the title and the file name differ and the caption is long,
# in a folder of its own: the session's is made when the program starts.
work_begin copy
copy=${work}
cp "${1:?usage: hidden_box.sh PATH_TO_AIRINTAKE}" "${copy}/AIRINTAKE.bin"
drive_start hidden_box "${copy}/AIRINTAKE.bin"

property() {
    xprop -id "$1" "$2" 2>/dev/null
}

is_hidden() {
    property "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

box_is_back() {
    ! is_hidden "${box}" && x_takes_keys "${box}"
}

# An error box.
type_into Edit2 abc
click_control Button1
wait_for_box 20
property "${box}" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
    drive_fail "the box is not marked as a dialog"
[[ $(property "${box}" WM_TRANSIENT_FOR) == *"$(printf '0x%x' "${window}")" ]] ||
    drive_fail "the box is not owned by the main window: $(property "${box}" WM_TRANSIENT_FOR)"
if property "${box}" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MAXIMIZE; then
    drive_fail "the box can be maximised"
fi
echo "hidden_box: the box is a dialog owned by the main window"

# Minimised as the window manager's iconify request does it. openbox hides
# the window the box belongs to with it; the task bar brings that back.
xdotool windowminimize "${box}"
x_poll 10 is_hidden "${box}" || drive_fail "the box was not minimised"
if is_hidden "${window}"; then
    wmctrl -i -a "${window}"
else
    xdotool mousemove --window "${window}" 10 10 click 1
fi
x_poll 10 box_is_back || drive_fail "the box did not come back shown and active"
echo "hidden_box: the minimised box came back when the window was turned to"

xdotool key Return
wait_for_no_box 10
# The box hands the activation back to the window; keys typed before it
# arrives go nowhere, and "abc" would stay in the field.
x_poll 10 x_is_active "${window}" || drive_fail "the window did not become active again"
type_into Edit2 70
click_control Button1
field_reads Edit3 "   360.00 cm2"
echo "hidden_box: dismissed, the window computes again"

# The domain-error box: its caption is the file name, whole.
type_into Edit1 -100
click_control Button1
wait_for_box 20
[[ $(property "${box}" _NET_WM_NAME) == *'"AIRINTAKE.bin"' ]] ||
    drive_fail "the domain-error box is captioned $(property "${box}" _NET_WM_NAME)"
# openbox draws the caption in its own title font (bold sans, 8 points) and
# puts four buttons as wide as the title bar is high beside it, and padding
# and edges worth about one more (at 170 pixels it cut this caption short).
caption_width=$(convert -font DejaVu-Sans-Bold -pointsize 8 -density 96 label:AIRINTAKE.bin \
    -format '%w' info:)
title_height=$(property "${box}" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }')
box_width=$(xwininfo -id "${box}" | awk '/Width:/ { print $2 }')
((box_width >= caption_width + 5 * title_height)) ||
    drive_fail "the box is ${box_width} wide, its caption needs $((caption_width + 5 * title_height))"
echo "hidden_box: the domain-error box is ${box_width} wide for a caption of ${caption_width}" \
    "and a title bar ${title_height} high"
# The second box is a window of its own: the keys go to it once the first
# is gone and it is the active one.
first_box=${box}
second_box() {
    xdotool search --onlyvisible --pid "${program_pid}" 2>/dev/null |
        grep -vx -e "${window}" -e "${first_box}" | head -n 1
}
second_box_active() {
    local shown
    shown=$(second_box)
    [[ -n ${shown} ]] && ! xdotool search --onlyvisible --pid "${program_pid}" 2>/dev/null |
        grep -qx "${first_box}" && x_takes_keys "${shown}"
}
xdotool key Return
x_poll 20 second_box_active || drive_fail "no second domain-error box came to the front"
xdotool key Return
wait_for_no_box 10

wmctrl -i -c "${window}"
x_poll 20 x_pid_gone "${program_pid}" || drive_fail "the program did not end"

# Captions exactly as the rule gives them: Qt once dropped "[*]", and showed
# the file name for the empty title of ".hidden" (a zero-width space shows
# as nothing).
declare -A caption_of=(['x[*]y.bin']='"x[*]y"' ['.hidden']=$'"\u200b"')
for name in 'x[*]y.bin' .hidden; do
    cp "$1" "${work}/${name}"
    x_launch "${work}/${name}" C.UTF-8 "${title}" "${work}/program-caption.log"
    type_into Edit2 abc
    click_control Button1
    wait_for_box 20
    shown=$(property "${box}" _NET_WM_NAME)
    [[ ${shown} == *" = ${caption_of[${name}]}" ]] ||
        drive_fail "${name}: the error box is captioned ${shown}"
    echo "hidden_box: ${name} gives the caption ${caption_of[${name}]}"
    xdotool key Return
    wait_for_no_box 10
    wmctrl -i -c "${window}"
    x_poll 20 x_pid_gone "${program_pid}" || drive_fail "the program did not end"
done
echo "hidden_box: passed"
