#!/usr/bin/env bash
# The Windows program and its installer tried as a Windows user would, under
# Wine in a private X server (Xvfb) with a window manager (openbox), in a
# private Wine prefix that is deleted afterwards:
#   1. the default figures give the three texts of the Linux program, with a
#      full stop under an English Windows;
#   2. under a German Windows typed figures give them with commas;
#   3. a text that is not a figure shows the error box, captioned with the
#      program's title, whose text Ctrl+C copies as on Windows; after it the
#      window computes again, and "Fechar" ends the program with status 0;
#   4. renamed AIRINTAKE.EXE, the box's caption is "Airintake"; the
#      domain-error box is wide enough for openbox to show its caption whole;
#   5. `start /max` opens the window maximised, `start /min` minimised;
#   6. the installer and its uninstaller, per machine and per user, as an
#      administrator, a user and a security reviewer would try them (the
#      checks of windows_installer.sh), the rights they ask Windows for
#      (windows_elevation.sh), and the box that asks to close the program
#      (windows_running_box.sh).
#   usage: windows_program.sh PATH_TO_AIRINTAKE_EXE PATH_TO_INSTALLER
# both as scripts/windows.sh leaves them: the program in its build's dist/
# folder, beside which that build wrote the installer's identity
# (packaging/windows/identity.nsh: the version and publisher expected).
set -euo pipefail

if [[ $# -ne 2 || ! -f $1 || ! -f $2 ]]; then
    echo "usage: $0 PATH_TO_AIRINTAKE_EXE PATH_TO_INSTALLER" >&2
    exit 2
fi
exe=$(realpath "$1")
installer=$(realpath "$2")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/drive_window.sh
source "${here}/../../scripts/lib/drive_window.sh"
# shellcheck source=tests/e2e/windows_installer.sh
source "${here}/windows_installer.sh"
# shellcheck source=tests/e2e/windows_elevation.sh
source "${here}/windows_elevation.sh"
# shellcheck source=tests/e2e/windows_running_box.sh
source "${here}/windows_running_box.sh"
drive_name=windows

title=$(layout_title)
readonly title
identity=$(dirname "${exe}")/../packaging/windows/identity.nsh
[[ -f ${identity} ]] || drive_fail "no identity.nsh of the build beside ${exe}"
# identity_value NAME: what the build defined NAME as for the installer.
identity_value() {
    sed -n "s/^!define $1 \"\(.*\)\"\$/\1/p" "${identity}"
}
version=$(identity_value VERSION)
publisher=$(identity_value PUBLISHER)
[[ -n ${version} && -n ${publisher} ]] || drive_fail "${identity} names no VERSION and PUBLISHER"
readonly version publisher
readonly menu_name="Estimativa da entrada de ar no motor"
readonly menu_entry="${menu_name}.lnk"
# The box shows the typed text between the marks that keep it a run of its
# own (U+2068, U+2069; written as bytes, whatever the shell's locale).
readonly first_strong_isolate=$'\xe2\x81\xa8' pop_isolate=$'\xe2\x81\xa9'
readonly not_a_figure="'${first_strong_isolate}x${pop_isolate}' is not a valid floating point value."

for tool in wine wineserver xclip xprop makensis; do
    command -v "${tool}" >/dev/null || drive_fail "${tool} is missing: run scripts/setup.sh"
done

work_begin windows
# Wine and everything it starts stay inside the work folder: its own prefix,
# its own home (nothing lands in the user's menus), no Mono or Gecko
# downloads, and no menu entries made for the Start-menu shortcut.
export WINEPREFIX=${work}/prefix WINEARCH=win64 WINEDEBUG=-all HOME=${work}/home
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "${HOME}"

# Ends every process of the prefix, the server last.
wine_stop() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

show_logs() {
    local log
    for log in "${work}"/*.log; do
        echo "---- ${log##*/}" >&2
        cat "${log}" >&2
    done
}
work_on_failure show_logs

# Wine takes the user's regional settings from the locale its server starts
# under: a change of locale restarts it. The session's own tools keep theirs.
wine_locale=C.UTF-8
use_locale() {
    wine_stop
    wine_locale=$1
}

in_wine() {
    LC_ALL=${wine_locale} "$@"
}

clipboard_has_line() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep -qxF -- "$1"
}

shown_window() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

window_shown() {
    [[ -n $(shown_window "$1") ]]
}

window_hidden() {
    [[ -z $(shown_window "$1") ]]
}

# wait_for_window TITLE SECONDS: prints the id of the shown window TITLE.
wait_for_window() {
    x_poll "$2" window_shown "$1" || return 1
    shown_window "$1"
}

maximised() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)
    [[ ${state} == *_NET_WM_STATE_MAXIMIZED_VERT* && ${state} == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

minimised() {
    [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *'window state: Iconic'* ]]
}

# run_in_cmd LOG COMMAND_LINE: runs a Windows command line exactly as written
# (quotes, /D= and _?= with spaces), from a batch file, which waits for a
# program it starts; returns its exit status, and sets cmd_status to the
# whole of it (a status of Linux keeps only the low byte: 3010 becomes 194).
run_in_cmd() {
    local batch=${work}/command.bat status_file=${work}/command.status
    printf '@%s\r\n@set status=%%ERRORLEVEL%%\r\n@echo %%status%%>"Z:%s"\r\n@exit /b %%status%%\r\n' \
        "$2" "${status_file//\//\\}" >"${batch}"
    rm -f "${status_file}"
    cmd_status=unknown
    local code=0
    in_wine wine cmd /c "Z:${batch//\//\\}" >"${work}/$1" 2>&1 || code=$?
    if [[ -f ${status_file} ]]; then
        cmd_status=$(tr -d '\r\n ' <"${status_file}")
    fi
    return "${code}"
}

# What a launch that shows no window leaves behind, for its failure message.
# (Wine names each process by its Windows path, which pgrep would take for a
# pattern.)
# shellcheck disable=SC2009
wine_processes() {
    ps -eo pid=,stat=,etime=,args= | grep -iE '[.]exe|wine' | grep -v grep | tr '\n' ';'
}

window_names() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        printf '"%s" ' "$(xdotool getwindowname "${id}" 2>/dev/null)"
    done
}

# launch LOG COMMAND...: starts a Windows program through wine and waits for
# the main window; sets program_pid and window.
launch() {
    local log=${work}/$1
    shift
    in_wine wine "$@" >"${log}" 2>&1 &
    program_pid=$!
    x_track_pid "${program_pid}"
    window=$(wait_for_window "${title}" 90) ||
        drive_fail "no window \"${title}\" from $*; running: $(wine_processes); windows: $(window_names)"
    x_wait_until_active "${window}" 20 || drive_fail "the window never got the focus"
}

# field_reads, told what it reads.
field_shows() {
    field_reads "$1" "$2" 15
    echo "windows: $1 reads '$2'"
}

type_into() {
    click_control "$1"
    xdotool key ctrl+a
    xdotool type --delay 40 -- "$2"
}

# Waits for the program to end through "Fechar" and expects status 0.
close_with_fechar() {
    click_control Button2
    expect_ended_by_fechar
}

expect_ended_by_fechar() {
    local status=0
    x_poll 30 x_pid_gone "${program_pid}" || drive_fail "the program is still running after \"Fechar\""
    wait "${program_pid}" || status=$?
    [[ ${status} -eq 0 ]] || drive_fail "the program ended with status ${status}"
    echo "windows: \"Fechar\" ended it with status 0"
}

# expect_error_box CAPTION MESSAGE: the box is shown, Ctrl+C copies its caption
# and text, Return dismisses it.
expect_error_box() {
    local box
    box=$(wait_for_window "$1" 30) || drive_fail "no error box captioned \"$1\""
    x_wait_until_active "${box}" 10 || drive_fail "the error box never got the focus"
    xdotool key ctrl+c
    x_poll 15 clipboard_has_line "$2" ||
        drive_fail "the box's text is '$(xclip -o -selection clipboard 2>/dev/null)', expected '$2'"
    clipboard_has_line "$1" || drive_fail "the copied box has no caption line \"$1\""
    xdotool key Return
    x_poll 15 window_hidden "$1" || drive_fail "the error box stayed after Return"
    echo "windows: error box \"$1\" reads '$2'"
}

check_default_figures() {
    use_locale C.UTF-8
    launch program.log "${exe}"
    check_caption_widths
    click_control Button1
    field_shows Edit3 "   360.00 cm2"
    field_shows Edit4 " Duas entradas de  12.33 x 14.60 cm"
    field_shows Edit5 "   432.00 cm2 ou    41.57 x    10.39 cm "
    type_into Edit2 "x"
    click_control Button1
    expect_error_box airintake "${not_a_figure}"
    # The window carries on, its results as they were.
    field_shows Edit3 "   360.00 cm2"
    close_with_fechar
}

check_comma_locale() {
    use_locale de_DE.UTF-8
    launch program-de.log "${exe}"
    type_into Edit1 "3,6"
    type_into Edit2 "70"
    click_control Button1
    field_shows Edit3 "   10000,00 cm2"
    field_shows Edit4 " Duas entradas de  65,00 x 76,92 cm"
    field_shows Edit5 "   12000,00 cm2 ou    219,09 x    54,77 cm "
    close_with_fechar
}

# The captions are drawn in fonts with the designed ones' widths: the words of
# Label1 and Label2, measured on the window's picture between the label's
# left edge and the field beside it, take their stored width, give or take
# what Windows' rasteriser adds (90 to 105 %). A font of other widths, such
# as a sans-serif one standing in for "Times New Roman", runs past it; a
# picture taken before the first paint has no words at all.
caption_words=0
caption_width_fits() {
    local label=$1 picture=${work}/window.png
    local -a label_place field_place
    layout_rect "${label}" label_place
    layout_rect "Edit${label#Label}" field_place
    import -window "${window}" "${picture}" 2>/dev/null || return 1
    caption_words=$(convert "${picture}" \
        -crop "$((field_place[0] - 4 - label_place[0]))x${label_place[3]}+${label_place[0]}+${label_place[1]}" \
        +repage -trim -format %w info:) || return 1
    ((caption_words * 100 >= label_place[2] * 90 && caption_words * 100 <= label_place[2] * 105))
}

check_caption_widths() {
    local label
    local -a label_place
    for label in Label1 Label2; do
        layout_rect "${label}" label_place
        x_poll 10 caption_width_fits "${label}" ||
            drive_fail "${label}'s words are ${caption_words} pixels wide, for ${label_place[2]} in the layout"
        echo "windows: ${label}'s words are ${caption_words} pixels wide (${label_place[2]} in the layout)"
    done
}

# How many windows are shown, named or not (a menu has no name).
shown_window_count() {
    xdotool search --onlyvisible --name '' 2>/dev/null | wc -l
}

more_windows_shown() {
    (($(shown_window_count) > $1))
}

# Qt's own texts follow Windows' language, from the catalogues compiled into
# the program: the field's menu in Portuguese pastes with the O of "C&olar",
# a letter no item of the English menu answers to.
check_menu_language() {
    use_locale pt_BR.UTF-8
    launch program-menu.log "${exe}"
    printf '123' | xclip -selection clipboard
    click_control Edit1
    xdotool key ctrl+a
    local -a at
    layout_centre Edit1 at
    local before
    before=$(shown_window_count)
    xdotool mousemove --window "${window}" "${at[@]}" click 3
    # The menu is a window of its own: the key goes to it once it is shown.
    x_poll 15 more_windows_shown "${before}" || drive_fail "no menu opened on Edit1"
    xdotool key o
    field_reads Edit1 "123" 15
    echo "windows: the field's menu is in Portuguese (\"C&olar\" pasted)"
    close_with_fechar
}

# The domain-error box of a negative speed, captioned with the file's name,
# is wide enough for openbox to show that caption whole: openbox, in its bold
# sans of 8 points with the icon and three buttons, cut "airintake.exe" (80
# pixels) short in a frame 190 pixels wide under a bar 20 high, and showed
# it whole at 195: the caption and 5.75 bar heights.
check_domain_box_caption() {
    local box caption_width title_height box_width
    use_locale C.UTF-8
    launch program-domain.log "${exe}"
    type_into Edit1 "-100"
    click_control Button1
    box=$(wait_for_window airintake.exe 30) || drive_fail "no domain-error box captioned \"airintake.exe\""
    caption_width=$(convert -font DejaVu-Sans-Bold -pointsize 8 -density 96 label:airintake.exe \
        -format '%w' info:)
    title_height=$(xprop -id "${box}" _NET_FRAME_EXTENTS | awk -F', ' '{ print $3 }')
    box_width=$(xwininfo -id "${box}" | awk '/Width:/ { print $2 }')
    ((box_width * 4 >= caption_width * 4 + 23 * title_height)) ||
        drive_fail "the domain-error box is ${box_width} wide; its caption needs $((caption_width + 23 * title_height / 4))"
    echo "windows: the domain-error box is ${box_width} wide for a caption of ${caption_width}" \
        "and a title bar ${title_height} high"
    # One box for each of the two square roots.
    local count
    for count in 1 2; do
        box=$(wait_for_window airintake.exe 30) || drive_fail "domain-error box ${count} is missing"
        x_wait_until_active "${box}" 10
        xdotool key Return
        x_poll 15 box_gone "${box}" || drive_fail "domain-error box ${count} stayed after Return"
    done
    close_with_fechar
}

box_gone() {
    ! xdotool search --onlyvisible --name '^airintake\.exe$' 2>/dev/null | grep -qx "$1"
}

check_caption_from_name() {
    use_locale C.UTF-8
    cp "${exe}" "${work}/AIRINTAKE.EXE"
    launch program-upper.log "${work}/AIRINTAKE.EXE"
    type_into Edit2 "x"
    click_control Button1
    expect_error_box Airintake "${not_a_figure}"
    close_with_fechar
}

check_start_maximised() {
    use_locale C.UTF-8
    launch program-max.log start /wait /max /unix "${exe}"
    x_poll 20 maximised "${window}" ||
        drive_fail "\`start /max\` did not open the window maximised: $(xprop -id "${window}" _NET_WM_STATE)"
    echo "windows: \`start /max\` opened it maximised"
    close_with_fechar
}

shown_or_minimised_window() {
    xdotool search --name "^$1\$" 2>/dev/null | head -n 1
}

window_exists() {
    [[ -n $(shown_or_minimised_window "$1") ]]
}

# Wine's `start /min` asks for SW_SHOWMINIMIZED; the other minimised requests
# take the same road in the program and are tested on Linux.
check_start_minimised() {
    use_locale C.UTF-8
    local log=${work}/program-min.log
    in_wine wine start /wait /min /unix "${exe}" >"${log}" 2>&1 &
    program_pid=$!
    x_track_pid "${program_pid}"
    x_poll 90 window_exists "${title}" ||
        drive_fail "no window \"${title}\" from \`start /min\`"
    window=$(shown_or_minimised_window "${title}")
    x_poll 20 minimised "${window}" ||
        drive_fail "\`start /min\` did not open the window minimised: $(xprop -id "${window}" WM_STATE)"
    echo "windows: \`start /min\` opened it minimised"
    x_poll 30 restored_with_focus ||
        drive_fail "the window restored from \`start /min\` never got the focus"
    x_poll 30 fechar_hit || drive_fail "\"Fechar\" of the restored window never ended the program"
    expect_ended_by_fechar
}

# A window restored from minimised does not always take the focus at the
# first request under Wine 10 (once in three runs here): it is asked again
# until it has it.
restored_with_focus() {
    wmctrl -i -a "${window}" 2>/dev/null || true
    x_poll 2 x_is_active "${window}"
}

# Wine shows a window restored through the window manager first where it
# keeps minimised windows, at the foot of the screen, and moves it back a
# moment later: a click in between misses, so "Fechar" is clicked until hit.
fechar_hit() {
    click_control Button2 2>/dev/null || true
    x_poll 2 x_pid_gone "${program_pid}"
}

x_session_start "${work}"
work_at_end wine_stop
echo "windows: preparing a Wine prefix"
in_wine wineboot -i >"${work}/wineboot.log" 2>&1 || drive_fail "wineboot"

check_default_figures
check_comma_locale
check_menu_language
check_caption_from_name
check_domain_box_caption
check_start_maximised
check_start_minimised
installer_checks_begin
check_manifests
check_installer
check_planted_user_keys
check_damaged_installer
check_user_installation
check_held_file
check_held_file_per_machine
check_upgrade
check_elevated_copy
check_elevated_copy_by_hand
check_upgrade_by_hand
check_downgrade_by_hand
check_running_box_by_hand
echo "windows: all passed"
