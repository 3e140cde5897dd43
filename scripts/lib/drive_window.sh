# shellcheck shell=bash
# Sourced, not run: what the end-to-end tests and the scripts that drive the
# real window share. Sources the X session and layout libraries, and gives
#   drive_start NAME PROGRAM [LOCALE]   a work folder, an X session with
#                 openbox, and PROGRAM started in it under LOCALE (C.UTF-8
#                 unless told; status 2 when PROGRAM is not one, 1 when LOCALE
#                 is not installed); sets work, program_pid, window, title;
#                 everything ends when the script does, and a failure shows
#                 the program's output
#   drive_fail TEXT...        reports NAME: FAILED: TEXT and ends the script
#   drive_needs_atspi NAME    ends with status 2 unless started through
#                             with_atspi.sh (the accessibility bus)
#   box_window                prints the id of the program's shown window
#                             other than the main one (its box), if any
#   wait_for_box SECONDS      waits for a box; sets box
#   wait_for_no_box SECONDS   waits until no box is shown and the main window
#                             takes the keys again
#   click_control CONTROL     clicks the centre of CONTROL (Button1, Edit2...)
#   clipboard_is TEXT         whether the clipboard holds TEXT
#   copy_file FILE            has the clipboard hold FILE's bytes, and waits
#                             until it does
#   field_reads CONTROL TEXT [SECONDS]  selects CONTROL's text, copies it and
#                             checks it (waiting 10 s unless told)
#   type_into CONTROL TEXT    types TEXT over CONTROL's text and reads it back,
#                             typing again until it reads TEXT (10 s at most)
drive_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/window_layout.sh
source "${drive_here}/window_layout.sh"
# shellcheck source=scripts/lib/x_session.sh
source "${drive_here}/x_session.sh"
# shellcheck source=scripts/lib/locales.sh
source "${drive_here}/locales.sh"

drive_show_output() {
    echo "---- program output" >&2
    cat "${work}"/program*.log >&2 2>/dev/null || true
}

drive_fail() {
    echo "${drive_name}: FAILED: $*" >&2
    exit 1
}

drive_needs_atspi() {
    if [[ -z ${QT_LINUX_ACCESSIBILITY_ALWAYS_ON:-} ]]; then
        echo "$1: no accessibility bus: run me through with_atspi.sh" >&2
        exit 2
    fi
}

drive_start() {
    drive_name=$1
    local program=$2 launch_locale=${3:-C.UTF-8}
    if [[ ! -x ${program} ]]; then
        echo "usage: $0 PATH_TO_AIRINTAKE (not a program: '${program}')" >&2
        exit 2
    fi
    locale_installed "${launch_locale}" ||
        drive_fail "locale ${launch_locale} is not installed: run scripts/setup.sh"
    title=$(layout_title)
    work_begin "${drive_name}"
    work_on_failure drive_show_output
    x_session_start "${work}"
    x_launch "${program}" "${launch_locale}" "${title}" "${work}/program.log"
}

box_window() {
    xdotool search --onlyvisible --pid "${program_pid}" 2>/dev/null | grep -vx "${window}" | head -n 1
}

box_shown() {
    [[ -n $(box_window) ]]
}

wait_for_box() {
    x_poll "$1" box_shown || drive_fail "no box within $1 s"
    # shellcheck disable=SC2034 # for the script that sources this
    box=$(box_window)
}

# Keys sent once the box has gone but before the window has the input again
# are lost.
no_box_and_window_takes_keys() {
    ! box_shown && x_takes_keys "${window}"
}

wait_for_no_box() {
    x_poll "$1" no_box_and_window_takes_keys && return 0
    if box_shown; then
        drive_fail "a box is still shown after $1 s"
    fi
    drive_fail "the window did not take the keys again within $1 s of its box going"
}

click_control() {
    local -a at
    layout_centre "$1" at
    xdotool mousemove --window "${window}" "${at[@]}" click 1
}

clipboard_is() {
    [[ $(xclip -o -selection clipboard 2>/dev/null; echo x) == "$1x" ]]
}

clipboard_holds_file() {
    cmp -s <(xclip -o -selection clipboard 2>/dev/null) "$1"
}

# xclip hands the clipboard over in the background: a paste before that
# would paste what the clipboard held before.
copy_file() {
    xclip -selection clipboard -i "$1"
    x_poll 10 clipboard_holds_file "$1" || drive_fail "the clipboard did not take $1"
}

field_reads() {
    click_control "$1"
    xdotool key ctrl+a ctrl+c
    x_poll "${3:-10}" clipboard_is "$2" ||
        drive_fail "$1 holds '$(xclip -o -selection clipboard 2>/dev/null)', expected '$2'"
}

# One try of type_into. Every try types the whole text over whatever the
# field holds, so that one whose keys were lost is simply made again.
type_over() {
    click_control "$1"
    xdotool key ctrl+a
    xdotool type --delay 40 -- "$2"
    xdotool key ctrl+a ctrl+c
    x_poll 2 clipboard_is "$2"
}

type_into() {
    x_poll 10 type_over "$1" "$2" ||
        drive_fail "$1 holds '$(xclip -o -selection clipboard 2>/dev/null)' after typing '$2' into it"
}
