# shellcheck shell=bash
# Sourced, not run: the window's caption and its controls' places, read from
# its stored layout (ui/Unit1.ui), so that the scripts driving the window
# copy nothing from it by hand.
#   layout_title            prints the window's caption
#   layout_rect CONTROL ARRAY     sets ARRAY to (x y width height), the place of
#                           CONTROL (Button1, Edit3, ...) in the window's client
#                           area at the layout's density, 96 dots per inch
#   layout_centre CONTROL ARRAY   sets ARRAY to (x y), the centre of CONTROL
# The layout is read as Qt Designer writes it, one element a line.

window_layout_file=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/ui/Unit1.ui

layout_title() {
    awk '
        /<property name="windowTitle">/ { wanted = 1; next }
        wanted && /<string>/ {
            sub(/.*<string>/, ""); sub(/<\/string>.*/, "")
            gsub(/&lt;/, "<"); gsub(/&gt;/, ">"); gsub(/&quot;/, "\"")
            gsub(/&apos;/, "\047"); gsub(/&amp;/, "\\&")
            print; found = 1; exit
        }
        END { exit !found }' "${window_layout_file}" ||
        { echo "window_layout: no windowTitle in ${window_layout_file}" >&2; return 1; }
}

layout_rect() {
    local -n rect_of=$2
    local rect
    rect=$(awk -v control="$1" '
        function number(line, tag) {
            sub(".*<" tag ">", "", line); sub("</" tag ">.*", "", line)
            return line + 0
        }
        /<widget / { inside = index($0, "name=\"" control "\"") > 0; next }
        inside && /<property name="geometry">/ { geometry = 1; next }
        geometry && /<x>/ { x = number($0, "x") }
        geometry && /<y>/ { y = number($0, "y") }
        geometry && /<width>/ { width = number($0, "width") }
        geometry && /<height>/ { height = number($0, "height") }
        geometry && /<\/rect>/ { printf "%d %d %d %d\n", x, y, width, height; found = 1; exit }
        END { exit !found }' "${window_layout_file}") ||
        { echo "window_layout: no control $1 with a geometry in ${window_layout_file}" >&2; return 1; }
    # shellcheck disable=SC2034 # the caller's array, named by $2
    read -r -a rect_of <<<"${rect}"
}

layout_centre() {
    local -n centre_of=$2
    local -a centre_place
    layout_rect "$1" centre_place || return 1
    # shellcheck disable=SC2034 # the caller's array, named by $2
    centre_of=($((centre_place[0] + centre_place[2] / 2)) $((centre_place[1] + centre_place[3] / 2)))
}
