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
#   4. renamed AIRINTAKE.EXE, the box's caption is "Airintake";
#   5. `start /max` opens the window maximised;
#   6. the installer installs silently into Program Files with a Start-menu
#      entry and an entry under Apps (name, version, icon); the installed
#      program computes; the uninstaller removes every trace of it.
#   usage: windows_program.sh PATH_TO_AIRINTAKE_EXE PATH_TO_INSTALLER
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
drive_name=windows

title=$(layout_title)
readonly title
version=$(sed -n 's/^project(airintake VERSION \([0-9.]*\).*/\1/p' "${here}/../../CMakeLists.txt")
readonly version
readonly menu_entry="Estimativa da entrada de ar no motor.lnk"
# The box shows the typed text between the marks that keep it a run of its
# own (U+2068, U+2069; written as bytes, whatever the shell's locale).
readonly first_strong_isolate=$'\xe2\x81\xa8' pop_isolate=$'\xe2\x81\xa9'
readonly not_a_figure="'${first_strong_isolate}x${pop_isolate}' is not a valid floating point value."
readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\airintake'

for tool in wine wineserver xclip xprop; do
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

# launch LOG COMMAND...: starts a Windows program through wine and waits for
# the main window; sets program_pid and window.
launch() {
    local log=${work}/$1
    shift
    in_wine wine "$@" >"${log}" 2>&1 &
    program_pid=$!
    x_track_pid "${program_pid}"
    window=$(wait_for_window "${title}" 90) || drive_fail "no window \"${title}\" from $*"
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
    xdotool type --delay 40 "$2"
}

# Waits for the program to end through "Fechar" and expects status 0.
close_with_fechar() {
    local status=0
    click_control Button2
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
    xdotool mousemove --window "${window}" "${at[@]}" click 3
    sleep 1
    xdotool key o
    field_reads Edit1 "123" 15
    echo "windows: the field's menu is in Portuguese (\"C&olar\" pasted)"
    close_with_fechar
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

registry_value() {
    in_wine wine reg query "${uninstall_key}" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

check_installer() {
    local folder="${WINEPREFIX}/drive_c/Program Files/airintake"
    local menu="${WINEPREFIX}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    use_locale C.UTF-8
    in_wine wine "${installer}" /S >"${work}/install.log" 2>&1 || drive_fail "the installer failed"
    wineserver -w
    [[ -f ${folder}/airintake.exe && -f ${folder}/uninstall.exe ]] ||
        drive_fail "nothing installed in Program Files: $(find "${WINEPREFIX}/drive_c/Program Files" -maxdepth 2 | head -20)"
    [[ -f ${menu}/${menu_entry} ]] || drive_fail "no Start-menu entry \"${menu_entry}\""
    [[ $(registry_value DisplayName) == airintake ]] || drive_fail "Apps lists no DisplayName airintake"
    [[ $(registry_value DisplayVersion) == "${version}" ]] ||
        drive_fail "Apps lists version '$(registry_value DisplayVersion)', expected ${version}"
    [[ $(registry_value DisplayIcon) == *'\airintake.exe",0' ]] ||
        drive_fail "Apps shows no icon of the program: '$(registry_value DisplayIcon)'"
    echo "windows: installed into Program Files, with a Start-menu entry and an entry under Apps"

    launch installed.log 'C:\Program Files\airintake\airintake.exe'
    click_control Button1
    field_shows Edit3 "   360.00 cm2"
    close_with_fechar

    in_wine wine 'C:\Program Files\airintake\uninstall.exe' /AllUsers /S >"${work}/uninstall.log" 2>&1 ||
        drive_fail "the uninstaller failed"
    # The uninstaller works from a copy of itself that ends later.
    wineserver -w
    [[ ! -e ${folder} ]] || drive_fail "left behind: $(ls -A "${folder}")"
    [[ ! -e ${menu}/${menu_entry} ]] || drive_fail "the Start-menu entry is left behind"
    if in_wine wine reg query "${uninstall_key}" >/dev/null 2>&1; then
        drive_fail "the entry under Apps is left behind"
    fi
    echo "windows: the uninstaller removed the program, its Start-menu entry and its Apps entry"
}

x_session_start "${work}"
work_at_end wine_stop
echo "windows: preparing a Wine prefix"
in_wine wineboot -i >"${work}/wineboot.log" 2>&1 || drive_fail "wineboot"

check_default_figures
check_comma_locale
check_menu_language
check_caption_from_name
check_start_maximised
check_installer
echo "windows: all passed"
