# shellcheck shell=bash
# Sourced, not run: the window's caption and its controls' places, read from
# its stored layout (ui/Unit1.ui), so that the scripts driving the window
# copy nothing from it by hand.
#   layout_title            prints the window's caption
#   layout_centre CONTROL ARRAY   sets ARRAY to (x y), the centre of CONTROL
#                           (Button1, Edit3, ...) in the window's client area
#                           at the layout's density, 96 dots per inch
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

layout_centre() {
    local -n centre_of=$2
    local centre
    centre=$(awk -v control="$1" '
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
        geometry && /<\/rect>/ {
            printf "%d %d\n", x + int(width / 2), y + int(height / 2); found = 1; exit
        }
        END { exit !found }' "${window_layout_file}") ||
        { echo "window_layout: no control $1 with a geometry in ${window_layout_file}" >&2; return 1; }
    # shellcheck disable=SC2034 # the caller's array, named by $2
    read -r -a centre_of <<<"${centre}"
}
