#!/usr/bin/env bash
# Qt's scale factor on a 1024 x 768 screen with openbox: at QT_SCALE_FACTOR=2
# the doubled window opens wholly on the screen (its close box and its bottom
# were once off it), and a value that is not a positive number (0, -1, "abc",
# which once gave no visible window at all) is ignored with one line on
# standard error, the window at its normal size.
#   usage: scale_factor.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

readonly screen_width=1024 screen_height=768
# The window is 347 x 305 with its frame at the normal scale.
readonly normal_width=347 doubled_width=600

# frame_geometry: prints the left, top, width and height of the window with
# the frame the window manager put around it.
frame_geometry() {
    local x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "${window}" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
    IFS=', ' read -r left right top bottom < <(xprop -id "${window}" _NET_FRAME_EXTENTS |
        sed 's/.*= //')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

framed() {
    xprop -id "${window}" _NET_FRAME_EXTENTS | grep -q '='
}

close_program() {
    wmctrl -ic "${window}"
    x_poll 10 x_pid_gone "${program_pid}" || drive_fail "the program did not end on close"
}

export QT_SCALE_FACTOR=2
drive_start scale_factor "${1:-}"
x_poll 10 framed || drive_fail "the window manager gave the window no frame"
read -r left top width height < <(frame_geometry)
echo "scale_factor: at QT_SCALE_FACTOR=2 the framed window is ${width} x ${height} at (${left}, ${top})"
((width > doubled_width)) || drive_fail "the window is ${width} wide: not scaled"
((left >= 0 && top >= 0 && left + width <= screen_width && top + height <= screen_height)) ||
    drive_fail "the window is not wholly on the ${screen_width} x ${screen_height} screen"
close_program

for factor in 0 -1 abc; do
    export QT_SCALE_FACTOR=${factor}
    log=${work}/program-${factor}.log
    x_launch "${1}" C.UTF-8 "${title}" "${log}"
    x_poll 10 framed || drive_fail "QT_SCALE_FACTOR=${factor}: the window has no frame"
    read -r left top width height < <(frame_geometry)
    ((width >= normal_width - 2 && width <= normal_width + 2)) ||
        drive_fail "QT_SCALE_FACTOR=${factor}: the window is ${width} wide, not ${normal_width}"
    lines=$(grep -c 'QT_SCALE_FACTOR' "${log}" || true)
    [[ ${lines} == 1 ]] ||
        drive_fail "QT_SCALE_FACTOR=${factor}: ${lines} lines about it on standard error, not 1"
    echo "scale_factor: QT_SCALE_FACTOR=${factor} ignored: $(grep 'QT_SCALE_FACTOR' "${log}")"
    close_program
done
