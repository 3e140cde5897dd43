# shellcheck shell=bash
# Sourced by windows_program.sh after windows_installer.sh, not run: the
# rights the installer and its uninstaller ask Windows for. Under Wine every
# process has an administrator's rights and nothing asks for them, so the
# way a per-machine installation gets them is tried with a test build of
# the installer (-DPRETEND_UNELEVATED) that takes every process but its
# elevated copy for one without them (with the probe standing in for its
# program, which makes it quick to build); Windows' question itself, and No to
# it, are Windows' own (docs/windows.md says what follows from them).
#   check_manifests        the installer, and the uninstaller it writes, ask
#                          Windows for no rights (their manifests say
#                          asInvoker): nothing runs elevated before the
#                          installer has decided that it must; per user
#                          they start no copy of themselves
#   check_elevated_copy    the test build, per user, installs and
#                          uninstalls asking Windows for no rights (no
#                          "runas"); per machine, silently, it starts its
#                          elevated copy through "runas", told only the
#                          mode, /S and /D=, and ends with the copy's
#                          status (4 for a folder outside Program Files, 0
#                          once installed); its uninstaller, likewise, starts
#                          the uninstaller inside Program Files and removes
#                          everything, its own file too
#   check_elevated_copy_by_hand  the test build run by hand, per machine
#                          (its default for an administrator): the mode
#                          page left, its elevated copy takes over at the
#                          folder's page and installs, and the installer
#                          that started it shows the last page, whose "Run"
#                          starts the installed program; the uninstaller
#                          of Apps, by hand, likewise: its elevated copy
#                          asks, and uninstalls
# What windows_program.sh and windows_installer.sh set before this is
# sourced: work, here, exe, installer, identity, menu_entry, user_temp.
# shellcheck disable=SC2154

# manifest_level PROGRAM: the rights PROGRAM's manifest asks Windows for.
manifest_level() {
    python3 "${here}/pe_manifest.py" "$1" |
        sed -n 's/.*<requestedExecutionLevel level="\([A-Za-z]*\)".*/\1/p'
}

check_manifests() {
    local level
    level=$(manifest_level "${installer}")
    [[ ${level} == asInvoker ]] || drive_fail "the installer's manifest asks for '${level}', not asInvoker"
    run_traced install-manifest.log "\"Z:${installer//\//\\}\" /S /CurrentUser" || drive_fail "the installer failed"
    expect_no_runas install-manifest.log
    local uninstaller
    uninstaller=$(registry_value HKCU InstallLocation)\\uninstall.exe
    level=$(manifest_level "$(unix_path "${uninstaller}")")
    [[ ${level} == asInvoker ]] || drive_fail "the uninstaller's manifest asks for '${level}', not asInvoker"
    run_traced uninstall-manifest.log "$(registry_value HKCU QuietUninstallString)" ||
        drive_fail "the uninstaller failed"
    expect_no_runas uninstall-manifest.log
    forget_uninstaller_copies
    echo "windows: the installer and its uninstaller ask Windows for no rights (asInvoker)," \
        "and per user start no copy of themselves"
}

make_unelevated_installer() {
    unelevated_installer=${work}/unelevated-setup.exe
    makensis -V2 -DPRETEND_UNELEVATED -DIDENTITY="${identity}" -DPROGRAM="${probe}" \
        -DICON="${here}/../../ui/icons/airintake.ico" -DOUTFILE="${unelevated_installer}" \
        "${here}/../../packaging/windows/airintake.nsi" >"${work}/unelevated-build.log" 2>&1 ||
        drive_fail "the test build of the installer did not build: $(cat "${work}/unelevated-build.log")"
}

# run_traced LOG COMMAND_LINE: run_in_cmd, with Wine saying in LOG what
# each program asked its shell to start, and with what verb, and each
# process started: its command line, then its id.
run_traced() {
    WINEDEBUG=trace+exec,trace+process run_in_cmd "$@"
}

# started_id LOG TEXT: the id of the process whose command line, as Wine's
# trace in LOG writes it, holds TEXT. (Each line of the trace starts with
# the id of the thread that wrote it.)
started_id() {
    local hex
    hex=$(awk -v text="$2" -F: '
        /:trace:process:CreateProcessInternalW app / { line[$1] = $0; next }
        /:trace:process:CreateProcessInternalW started process pid / {
            if (index(line[$1], text)) { split($0, words, " "); print words[5]; exit }
        }' "${work}/$1")
    [[ -n ${hex} ]] || drive_fail "$1: no process started with '$2'"
    echo "$((16#${hex}))"
}

# runas_parameters LOG: the parameters of each start through "runas" the
# traced run of LOG asked for, one a line.
runas_parameters() {
    sed -n 's/.*SHELL_execute .* verb=L"runas" .* parm=L"\([^"]*\)".*/\1/p' "${work}/$1"
}

# expect_runas LOG PARAMETERS: the run of LOG started exactly one copy
# through "runas", with PARAMETERS (as Wine's trace writes them).
expect_runas() {
    local asked
    asked=$(runas_parameters "$1")
    [[ ${asked} == "$2" ]] || drive_fail "$1: started through runas '${asked}', expected '$2'"
}

expect_no_runas() {
    [[ -z $(runas_parameters "$1") ]] || drive_fail "$1: started through runas: $(runas_parameters "$1")"
}

check_elevated_copy() {
    local status=0 setup
    make_unelevated_installer
    setup="\"Z:${unelevated_installer//\//\\}\""

    run_traced elevated-user.log "${setup} /S /CurrentUser" || drive_fail "the test build failed per user"
    expect_no_runas elevated-user.log
    local programs
    programs=$(find "${WINEPREFIX}/drive_c/users" -path '*/AppData/Local' -type d | head -n 1)/Programs
    [[ -f ${programs}/airintake/airintake.exe ]] || drive_fail "the test build installed nothing per user"
    run_traced unelevated-user.log "$(registry_value HKCU QuietUninstallString)" ||
        drive_fail "the test build's uninstaller failed per user"
    expect_no_runas unelevated-user.log
    x_poll 30 per_user_gone "${programs}" "$(user_menu)/${menu_entry}" ||
        drive_fail "the test build's uninstaller left: $(ls -A "${programs}" 2>&1)"
    forget_uninstaller_copies
    echo "windows: per user, without an administrator's rights, installed and uninstalled asking for none"

    run_traced elevated-refused.log "${setup} /S /AllUsers /D=C:\\Tools\\airintake" || status=$?
    expect_status "${exit_folder_refused}" "${status}" "the elevated copy, given a folder outside Program Files,"
    expect_runas elevated-refused.log '/AllUsers /ElevatedCopy /S /D=C:\\Tools\\airintake'
    [[ ! -e $(unix_path 'C:\Tools') ]] || drive_fail "the elevated copy wrote into C:\\Tools"

    local folder="${WINEPREFIX}/drive_c/Program Files/airintake"
    local menu="${WINEPREFIX}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    run_traced elevated-machine.log "${setup} /S /AllUsers" || drive_fail "the test build failed per machine"
    expect_runas elevated-machine.log '/AllUsers /ElevatedCopy /S'
    [[ -f ${folder}/airintake.exe && $(registry_value HKLM InstallLocation) == 'C:\Program Files\airintake' ]] ||
        drive_fail "the elevated copy installed nothing into Program Files"
    [[ -f ${menu}/${menu_entry} ]] || drive_fail "the elevated copy made no Start-menu entry"
    run_traced unelevated-machine.log "$(registry_value HKLM QuietUninstallString)" ||
        drive_fail "the test build's uninstaller failed per machine"
    expect_runas unelevated-machine.log '/AllUsers /ElevatedCopy /S _?=C:\\Program Files\\airintake'
    grep -qF 'verb=L"runas" file=L"C:\\Program Files\\airintake\\uninstall.exe"' "${work}/unelevated-machine.log" ||
        drive_fail "the elevated uninstaller is not the one in Program Files: $(grep -F 'verb=L"runas"' "${work}/unelevated-machine.log")"
    # Its own file goes once both it and the uninstaller that started it
    # have ended: its last copy is told to wait for that one too (Wine lets
    # a running program's file go, so only the telling shows here).
    local starter
    starter=$(started_id unelevated-machine.log ' /AllUsers /S _?=')
    grep -F 'CreateProcessInternalW app' "${work}/unelevated-machine.log" | grep -F '/RemoveAfter=' |
        grep -qF "/AlsoAfter=${starter} " ||
        drive_fail "the elevated uninstaller's copy waits not for its starter (${starter}):" \
            "$(grep -F '/RemoveAfter=' "${work}/unelevated-machine.log")"
    x_poll 30 per_machine_gone "${folder}" "${menu}/${menu_entry}" ||
        drive_fail "the elevated uninstaller left: $(ls -A "${folder}" 2>&1)"
    check_pending_removals
    forget_uninstaller_copies
    echo "windows: per machine, without an administrator's rights, the installer and the uninstaller" \
        "started their elevated copies through runas and ended with their status (4, then 0)"
}

# The elevated copy has the installer's place: asked for through runas,
# its window (from the folder's page on) the only one shown, and active.
elevated_copy_shown() {
    [[ -n $(runas_parameters elevated-by-hand.log) ]] && (($(installer_windows) == 1)) &&
        x_is_active "$(xdotool search --onlyvisible --name "^${installer_caption} \$" 2>/dev/null | head -n 1)"
}

check_elevated_copy_by_hand() {
    WINEDEBUG=trace+exec start_by_hand elevated-by-hand.log "${unelevated_installer}"
    # The mode page: per machine.
    xdotool key Return
    x_poll 60 elevated_copy_shown ||
        drive_fail "no elevated copy took over; windows: $(window_names); runas: $(runas_parameters elevated-by-hand.log)"
    expect_runas elevated-by-hand.log '/AllUsers /ElevatedCopy'
    # Its folder's page: Install.
    xdotool key Return
    x_poll 60 apps_entry_exists HKLM || drive_fail "the elevated copy run by hand installed nothing"
    x_poll 60 last_page_taken || drive_fail "the installer stayed after its last page"
    wait "${by_hand_pid}" || drive_fail "the installer run by hand ended with status $?"
    # The probe, run, says so beside itself.
    local ran
    ran=$(unix_path 'C:\Program Files\airintake\airintake.exe').ran
    x_poll 30 test -e "${ran}" || drive_fail "the last page's \"Run\" started no program"
    rm -f "${ran}"
    echo "windows: by hand, per machine, the elevated copy installed from the folder's page on," \
        "and the installer that started it showed the last page, which started the program"

    # The uninstaller of Apps, by hand: its elevated copy asks first.
    local status=0
    WINEDEBUG=trace+exec run_in_cmd uninstall-by-hand-elevated.log "$(registry_value HKLM UninstallString)" &
    local uninstaller_pid=$!
    x_track_pid "${uninstaller_pid}"
    x_poll 60 uninstaller_shown || drive_fail "the uninstaller run by hand showed no window"
    x_wait_until_active "$(xdotool search --onlyvisible --name "^${menu_name} Uninstall ?\$" | head -n 1)" 20 ||
        drive_fail "the uninstaller's window never got the focus"
    expect_runas uninstall-by-hand-elevated.log '/AllUsers /ElevatedCopy _?=C:\\Program Files\\airintake'
    # Uninstall, then Close once done: the uninstaller's own file goes
    # after that.
    xdotool key Return
    x_poll 60 apps_entry_gone HKLM || drive_fail "the uninstaller run by hand left the Apps entry"
    x_poll 60 uninstaller_closed || drive_fail "the uninstaller run by hand stayed after its last page"
    wait "${uninstaller_pid}" || status=$?
    expect_status 0 "${status}" "the uninstaller run by hand"
    x_poll 30 per_machine_gone "$(unix_path 'C:\Program Files\airintake')" /nonexistent ||
        drive_fail "the uninstaller run by hand left: $(ls -A "$(unix_path 'C:\Program Files\airintake')")"
    forget_uninstaller_copies
    echo "windows: by hand, the per-machine uninstaller's elevated copy asked to uninstall, and did"
}

apps_entry_gone() {
    ! apps_entry_exists "$1"
}

uninstaller_windows() {
    xdotool search --onlyvisible --name "^${menu_name} Uninstall ?\$" 2>/dev/null | wc -l
}

uninstaller_shown() {
    (($(uninstaller_windows) >= 1))
}

# Return on the last page, its Close, once it is up.
uninstaller_closed() {
    xdotool key Return
    x_poll 5 test "$(uninstaller_windows)" -eq 0
}
