#!/usr/bin/env bash
# Shrinks the window below its controls through the window manager, so that
# both scroll bars show, and checks that the square between them has the
# window colour (Edit5 once showed through it).
#   usage: scroll_corner.sh PATH_TO_AIRINTAKE
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"

readonly width=250 height=200
drive_start scroll_corner "${1:-}"

client_size_is() {
    xwininfo -id "${window}" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { exit !(w == '"${width}"' && h == '"${height}"') }'
}
pixel() {
    convert "${work}/window.png" -format "%[pixel:p{$1,$2}]" info:
}
# The pixels alone, without the file's time stamps.
picture_sum() {
    convert "${work}/window.png" rgb:- | md5sum
}

# Where the corner differs from the window colour, `background`, or nothing.
corner_fault() {
    local x y
    # Inside the corner, whatever the scroll bars' thickness (at least 8 pixels).
    for at in "$((width - 2)) $((height - 2))" "$((width - 6)) $((height - 2))" \
        "$((width - 2)) $((height - 6))" "$((width - 6)) $((height - 6))"; do
        read -r x y <<<"${at}"
        if [[ $(pixel "${x}" "${y}") != "${background}" ]]; then
            echo "the corner at ${x},${y} is $(pixel "${x}" "${y}"), the window ${background}"
            return
        fi
    done
}

# Painted: the same picture twice in a row, so that no repaint is still on
# its way, with the corner in the window colour. A corner that stays wrong
# fails once the time is up.
previous_sum=none
fault="the window never stopped repainting"
corner_settled() {
    import -window "${window}" "${work}/window.png"
    local sum
    sum=$(picture_sum)
    if [[ ${sum} != "${previous_sum}" ]]; then
        previous_sum=${sum}
        return 1
    fi
    # Left of and above the frame: the window colour.
    background=$(pixel 2 2)
    fault=$(corner_fault)
    [[ -z ${fault} ]]
}

xdotool windowsize "${window}" "${width}" "${height}"
x_poll 10 client_size_is || drive_fail "the window did not take ${width} x ${height}"
x_poll 10 corner_settled || drive_fail "${fault}"
echo "scroll_corner: the corner between the bars has the window colour ${background}"
