# shellcheck shell=bash
# Sourced by windows_program.sh after windows_installer.sh, not run: the
# box by which the installer, run by hand under a Brazilian Windows, asks
# the user to close the program running from the installation's folder.
#   check_running_box_by_hand  per machine, over an installation whose
#                          program is open: the box names the program and
#                          its file, in Portuguese; once the program is
#                          closed, Retry installs; Cancel (with the program
#                          open again) ends the installer with 1, changing
#                          nothing. (That a name another program holds
#                          shows no box, check_upgrade_by_hand shows.)
# Last of the installer's checks: it restarts Wine's server in another
# language.
# What windows_program.sh and windows_installer.sh set before this is
# sourced: work, installer, menu_name, title, window, by_hand_pid.
# shellcheck disable=SC2154

# What the box that asks to close the program says, and its buttons.
running_box_text() {
    printf '%s\n' "O programa \"${menu_name}\" (C:\\Program Files\\airintake\\airintake.exe) está aberto." \
        "" "Feche-o e tente de novo, ou cancele para não alterar nada." Cancelar '&Repetir'
}

# The texts of the box that has the focus, as the probe reads them from it
# (Wine's boxes copy nothing with Ctrl+C), one a line.
box_text() {
    rm -f "${work}/box.txt"
    in_wine wine "${probe}" "/BoxText=Z:${work//\//\\}\\box.txt" >"${work}/box.log" 2>&1 ||
        drive_fail "the probe read no box: $(cat "${work}/box.log")"
    iconv -f UTF-16LE -t UTF-8 "${work}/box.txt" | tr -d '\r'
}

# The box: of the installer's windows, the one whose caption has no space
# at its end, as the window's has from its second page on.
running_box() {
    local id
    for id in $(xdotool search --onlyvisible --name "^${installer_caption} ?\$" 2>/dev/null); do
        if [[ $(xdotool getwindowname "${id}") == "${installer_caption}" ]]; then
            echo "${id}"
            return 0
        fi
    done
    return 1
}

running_box_shown() {
    [[ -n $(running_box) ]]
}

# When the installer last wrote its uninstaller: what an installation that
# went on changes.
uninstaller_written() {
    stat -c %y "$(unix_path 'C:\Program Files\airintake\uninstall.exe')"
}

written_since() {
    [[ $(uninstaller_written) != "$1" ]]
}

# open_box_over_program LOG: the installed program open, the installer run
# by hand up to the box that asks to close it; sets box and window.
open_box_over_program() {
    launch "program-$1" 'C:\Program Files\airintake\airintake.exe'
    start_by_hand "$1" "${installer}" /AllUsers
    # The mode page, then the folder's, whose default button installs.
    xdotool key Return Return
    x_poll 60 running_box_shown || drive_fail "no box said the program runs; windows: $(window_names)"
    box=$(running_box)
    x_wait_until_active "${box}" 20 || drive_fail "the box never got the focus"
}

# The program's window may lie under the box: it is closed as the window
# manager closes a window, not through its button.
close_program() {
    wmctrl -i -c "${window}"
}

check_running_box_by_hand() {
    local status=0 written box
    use_locale pt_BR.UTF-8
    in_wine wineserver -p
    installer_caption="Instalação do ${menu_name}"
    run_installer install-box.log /S /AllUsers || drive_fail "the installer failed"
    written=$(uninstaller_written)

    open_box_over_program install-box-retry.log
    local shown
    shown=$(box_text)
    [[ ${shown} == "$(running_box_text)" ]] ||
        drive_fail "the box reads '${shown}', expected '$(running_box_text)'"
    echo "windows: the box reads '${shown//$'\n'/ | }'"
    close_program
    x_poll 30 windows_process_gone 'C:\Program Files\airintake\airintake.exe' ||
        drive_fail "the program is still running after \"Fechar\""
    xdotool windowactivate "${box}" 2>/dev/null || true
    x_wait_until_active "${box}" 20 || drive_fail "the box never got the focus back"
    # Retry, the box's default button.
    xdotool key Return
    x_poll 60 written_since "${written}" || drive_fail "Retry, once the program was closed, installed nothing"
    written=$(uninstaller_written)
    # The last page: "Run" ticked, Return starts the program.
    x_poll 60 last_page_taken || drive_fail "the installer stayed after its last page"
    wait "${by_hand_pid}" || drive_fail "the installer, after Retry, ended with status $?"
    window=$(wait_for_window "${title}" 90) || drive_fail "the last page's \"Run\" started no program"
    x_wait_until_active "${window}" 20 || drive_fail "the started program never got the focus"
    click_control Button2
    x_poll 30 windows_process_gone 'C:\Program Files\airintake\airintake.exe' ||
        drive_fail "the started program is still running after \"Fechar\""
    echo "windows: once the program was closed, Retry installed"

    open_box_over_program install-box-cancel.log
    # Cancel.
    xdotool key Escape
    x_poll 30 installer_gone || drive_fail "the installer stayed after Cancel"
    wait "${by_hand_pid}" || status=$?
    expect_status "${exit_cancelled}" "${status}" "the installer, told Cancel while the program runs,"
    [[ $(uninstaller_written) == "${written}" ]] || drive_fail "the installer, told Cancel, installed"
    close_program
    x_poll 30 windows_process_gone 'C:\Program Files\airintake\airintake.exe' ||
        drive_fail "the program is still running after \"Fechar\""
    echo "windows: Cancel ended the installer with ${status}, changing nothing"

    run_in_cmd uninstall-box.log "$(registry_value HKLM QuietUninstallString)" || drive_fail "the uninstaller failed"
    x_poll 30 per_machine_gone "$(unix_path 'C:\Program Files\airintake')" /nonexistent ||
        drive_fail "the per-machine installation is left behind"
    forget_uninstaller_copies
}
