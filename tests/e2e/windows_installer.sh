# shellcheck shell=bash
# Sourced by windows_program.sh, not run: the installer and its uninstaller
# tried as a Windows administrator, a user and a security reviewer would, in
# that script's Wine prefix and X session, with its helpers (in_wine,
# run_in_cmd, launch, field_shows...). Each check leaves the prefix with no
# installation:
#   check_installer           silently into Program Files while another
#                             program holds the mutex name earlier builds of
#                             the program held (it blocks nothing): Start-menu
#                             and Apps entries, the installed program computes;
#                             the Apps entry's QuietUninstallString removes
#                             everything, never runs a program planted where
#                             the uninstaller's copy once went, and leaves
#                             Windows to remove at restart only its copy, in
#                             Windows' own temporary folder
#   check_planted_user_keys   an uninstall entry planted in the user's
#                             registry moves no per-machine installation, and
#                             its uninstaller leaves the planted folder alone,
#                             also when told it (4), and takes its own
#                             folder by its short name too;
#                             a per-machine /D= outside Program Files ends
#                             with 4 and makes nothing
#   check_damaged_installer   an installer with a damaged byte ends with 2 and
#                             installs nothing
#   check_user_installation   for the current user only, into a new folder
#                             with spaces (/D=): the program started from its
#                             Start-menu entry computes there; the uninstaller
#                             of Apps, while it runs, ends with 3 and changes
#                             nothing; once it is closed, the same uninstaller
#                             removes everything, the folders /D= made too
#   check_held_file           for the current user, into the default folder:
#                             removed with the folders and key it made; then,
#                             with airintake.exe held open by another program,
#                             the uninstaller ends with 5 and says what is
#                             left
#   check_held_file_per_machine  the same per machine: 3010, that file and
#                             its folder left for the restart
#   check_upgrade             per machine and per user: this installer over
#                             an older version (made by the test, with the
#                             probe standing in for its program) ends with 3
#                             while that one runs, changing nothing, then
#                             replaces it in place: one Apps entry of the new
#                             version, the same folder and Start-menu entry,
#                             the new program; the older installer over it
#                             ends with 6, changing nothing
#   check_upgrade_by_hand     the same upgrade per machine, by hand, every
#                             page taken with Return, while another program
#                             holds the old mutex name: no box says the
#                             program runs, and the last page starts it
#   check_downgrade_by_hand   the older installer over it, by hand: it asks
#                             first, and No (its default) ends it with 6,
#                             changing nothing
#   usage, from windows_program.sh: installer_checks_begin, then the checks
# Wine names each process by its Windows path, which ps shows as it is and
# pgrep would take for a pattern, backslashes and all.
# shellcheck disable=SC2009
# What windows_program.sh sets before it sources this: work, here, installer,
# version, publisher, menu_name, menu_entry.
# shellcheck disable=SC2154

readonly uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\airintake'
readonly uninstall_parent_key='Software\Microsoft\Windows\CurrentVersion\Uninstall'
readonly session_manager_key='HKLM\System\CurrentControlSet\Control\Session Manager'
# The name earlier builds of the program held while they ran, by which their
# installer knew they ran: any program may take it.
readonly old_running_mark=org.example.airintake.running
readonly exit_cancelled=1 exit_damaged=2 exit_program_running=3 exit_folder_refused=4 exit_failed=5 exit_newer_kept=6
readonly older_version=0.9.0

# registry_value HIVE NAME: a value of the Apps entry in HKLM or HKCU.
registry_value() {
    in_wine wine reg query "$1\\${uninstall_key}" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

registry_key_exists() {
    in_wine wine reg query "$1" >/dev/null 2>&1
}

apps_entry_exists() {
    registry_key_exists "$1\\${uninstall_key}"
}

# check_apps_entry HIVE FOLDER: the entry under Apps names the program as its
# Start-menu entry does and describes the installation in FOLDER.
check_apps_entry() {
    local hive=$1 folder=$2 size
    [[ $(registry_value "${hive}" DisplayName) == "${menu_name}" ]] ||
        drive_fail "Apps lists the program as '$(registry_value "${hive}" DisplayName)', expected \"${menu_name}\""
    [[ $(registry_value "${hive}" Publisher) == "${publisher}" ]] ||
        drive_fail "Apps lists the publisher '$(registry_value "${hive}" Publisher)', expected '${publisher}'"
    [[ $(registry_value "${hive}" DisplayVersion) == "${version}" ]] ||
        drive_fail "Apps lists version '$(registry_value "${hive}" DisplayVersion)', expected ${version}"
    [[ $(registry_value "${hive}" DisplayIcon) == "\"${folder}\\airintake.exe\",0" ]] ||
        drive_fail "Apps shows no icon of the program: '$(registry_value "${hive}" DisplayIcon)'"
    [[ $(registry_value "${hive}" InstallLocation) == "${folder}" ]] ||
        drive_fail "Apps has the folder '$(registry_value "${hive}" InstallLocation)', expected '${folder}'"
    # In KiB: the program alone is over 10 MB.
    size=$(registry_value "${hive}" EstimatedSize)
    ((size > 10000)) || drive_fail "Apps estimates the size at '${size}' KiB"
    echo "windows: Apps lists \"${menu_name}\" by ${publisher}, ${version}, in ${folder}, ${size} KiB"
}

# unix_path WINDOWS_PATH: where a path of the prefix's C: drive lies.
unix_path() {
    local path=${1#[Cc]:}
    printf '%s\n' "${WINEPREFIX}/drive_c${path//\\//}"
}

# The installer's and uninstaller's runs share one Wine server, kept alive
# between them: Wine takes a new start of its server for a restart of
# Windows, and would carry out the removals left for one.
installer_checks_begin() {
    use_locale C.UTF-8
    installer_caption="${menu_name} Setup"
    in_wine wineserver -p
    # Where the user's temporary folder lies differs between Wine's versions
    # (the user's folder in 8, AppData\Local in 10): Wine says.
    local temp
    temp=$(in_wine wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')
    user_temp=$(in_wine winepath -u "${temp}" 2>/dev/null)
    [[ -n ${user_temp} && -d ${user_temp} ]] || drive_fail "Wine named no temporary folder ('${temp}')"
    readonly user_temp
    probe=${work}/probe.exe
    makensis -V2 -DOUTFILE="${probe}" "${here}/windows_probe.nsi" >"${work}/probe-build.log" 2>&1 ||
        drive_fail "the probe program did not build: $(cat "${work}/probe-build.log")"
}

# run_installer LOG ARGUMENTS...: the installer, given ARGUMENTS as written;
# returns its exit status.
run_installer() {
    local log=$1
    shift
    run_in_cmd "${log}" "\"Z:${installer//\//\\}\" $*"
}

# expect_status EXPECTED ACTUAL WHAT
expect_status() {
    [[ $2 -eq $1 ]] || drive_fail "$3 ended with status $2, expected $1"
}

no_nsis_leftovers() {
    [[ -z $(find "${user_temp}" -mindepth 1 -maxdepth 1 -type d \( -name '~nsu*' -o -name 'ns*.tmp' \)) ]]
}

# No folder of NSIS's own (~nsuN.tmp, nsN.tmp) is left in the temporary
# folder: each NSIS process removes its own as it ends.
check_no_nsis_leftovers() {
    x_poll 30 no_nsis_leftovers ||
        drive_fail "left in the temporary folder: $(find "${user_temp}" -mindepth 1 -maxdepth 1 -type d)"
}

# The removals left for Windows to make when it restarts, one path a line.
pending_removals() {
    { in_wine wine reg query "${session_manager_key}" /v PendingFileRenameOperations 2>/dev/null || true; } |
        tr -d '\r' | sed -n 's/^ *PendingFileRenameOperations *REG_MULTI_SZ *//p' |
        sed 's/\\0/\n/g' | sed -e '/^$/d' -e 's/\\$//'
}

# Whether an uninstaller's copy has made its last step: asked Windows to
# remove its own folder at restart. (Whether it still runs cannot tell: a
# process of Wine's goes by another name while it starts.)
copy_removal_asked() {
    grep -qi '^\\??\\c:\\windows\\temp\\airintake-uninstall-[^\\]*$' <<<"$(pending_removals)"
}

# check_pending_removals [PREFIX]: every removal left for a restart is in a
# folder only administrators may change: the uninstaller's copy, in Windows'
# own temporary folder, or what starts with PREFIX. Sets copy_folder to that
# copy's folder.
check_pending_removals() {
    local removals path also=${1:-}
    # The copy asks for them as it ends.
    x_poll 30 copy_removal_asked ||
        drive_fail "no uninstaller's copy asked for its removal: $(pending_removals); $(ps -eo args | grep -i airintake-uninstall)"
    removals=$(pending_removals)
    copy_folder=""
    while IFS= read -r path; do
        if [[ -n ${also} && ${path,,} == "${also,,}"* ]]; then
            continue
        fi
        [[ ${path,,} == '\??\c:\windows\temp\airintake-uninstall-'* ]] ||
            drive_fail "a removal at restart outside Windows' own temporary folder: ${path}"
        copy_folder=${path#\\??\\}
        copy_folder=${copy_folder%%\\uninstall.exe}
    done <<<"${removals}"
    [[ -n ${copy_folder} ]] || drive_fail "the uninstaller's copy is not left for removal at restart"
}

# Forgets the removals at restart checked so far, and the uninstallers'
# copies they were for, once each has ended.
forget_uninstaller_copies() {
    x_poll 30 copy_removal_asked ||
        drive_fail "no uninstaller's copy asked for its removal: $(pending_removals)"
    x_poll 30 windows_process_gone_like 'c:\windows\temp\airintake-uninstall-' ||
        drive_fail "an uninstaller's copy is still running: $(ps -eo args | grep -i airintake-uninstall)"
    in_wine wine reg delete "${session_manager_key}" /v PendingFileRenameOperations /f >/dev/null 2>&1 || true
    rm -rf "${WINEPREFIX}"/drive_c/windows/temp/airintake-uninstall-*
}

# Whether no process runs whose Windows path starts with PREFIX (matched
# whole, so that this grep's own line is never taken for one).
windows_process_gone_like() {
    # (The listing is taken whole first: grep -q, ending at its first match,
    # would otherwise cut ps off, and pipefail take that for no match.)
    local heads
    heads=$(ps -eo args= | cut -c "1-${#1}")
    ! grep -qixF -- "$1" <<<"${heads}"
}

# start_probe NAME ARGUMENTS...: the probe program, holding what ARGUMENTS
# say until stop_probe NAME; returns once it holds it. The probe runs from
# probe_program: the test's own copy unless told otherwise.
start_probe() {
    local name=$1
    shift
    rm -f "${work}/${name}.ready" "${work}/${name}.stop"
    in_wine wine "${probe_program:-${probe}}" "$@" "/Ready=Z:${work//\//\\}\\${name}.ready" \
        "/Stop=Z:${work//\//\\}\\${name}.stop" >"${work}/${name}.log" 2>&1 &
    x_track_pid $!
    x_poll 30 test -e "${work}/${name}.ready" || drive_fail "the probe never held $*"
}

stop_probe() {
    touch "${work}/$1.stop"
}

per_machine_gone() {
    [[ ! -e $1 && ! -e $2 ]] && ! apps_entry_exists HKLM
}

check_installer() {
    local folder="${WINEPREFIX}/drive_c/Program Files/airintake"
    local menu="${WINEPREFIX}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    local status=0
    start_probe mutex "/Mutex=${old_running_mark}"
    run_installer install.log /S || status=$?
    expect_status 0 "${status}" "the installer, with the mutex name held by another program,"
    [[ -f ${folder}/airintake.exe && -f ${folder}/uninstall.exe ]] ||
        drive_fail "nothing installed in Program Files: $(find "${WINEPREFIX}/drive_c/Program Files" -maxdepth 2 | head -20)"
    [[ -f ${menu}/${menu_entry} ]] || drive_fail "no Start-menu entry \"${menu_entry}\""
    check_apps_entry HKLM 'C:\Program Files\airintake'
    echo "windows: installed into Program Files, with a Start-menu entry and an entry under Apps," \
        "the name ${old_running_mark} held by another program"

    launch installed.log 'C:\Program Files\airintake\airintake.exe'
    click_control Button1
    field_shows Edit3 "   360.00 cm2"
    close_with_fechar

    # Where the uninstaller once put the copy of itself it ran.
    local planted=${user_temp}/airintake-uninstall.exe
    cp "${probe}" "${planted}"
    run_in_cmd uninstall.log "$(registry_value HKLM QuietUninstallString)" || status=$?
    expect_status 0 "${status}" "the uninstaller, with the mutex name held by another program,"
    stop_probe mutex
    # The uninstaller's own file goes just after it ends.
    x_poll 30 per_machine_gone "${folder}" "${menu}/${menu_entry}" ||
        drive_fail "left behind: $(ls -A "${folder}" 2>&1); Start-menu entry: $(ls "${menu}")"
    [[ ! -e ${planted}.ran ]] || drive_fail "the uninstaller ran the program planted at ${planted}"
    rm -f "${planted}"
    check_pending_removals
    [[ $(ls -A "$(unix_path "${copy_folder}")") == uninstall.exe ]] ||
        drive_fail "the copy's folder ${copy_folder} holds: $(ls -A "$(unix_path "${copy_folder}")")"
    check_no_nsis_leftovers
    echo "windows: the uninstaller removed the program, its Start-menu entry and its Apps entry," \
        "ran nothing planted, and left only its copy in ${copy_folder} for the restart"
    forget_uninstaller_copies
}

check_planted_user_keys() {
    local victim victim_key="HKCU\\${uninstall_key}" status=0
    victim=$(unix_path 'C:\Victim')
    mkdir -p "${victim}"
    echo kept >"${victim}/kept.txt"
    in_wine wine reg add "${victim_key}" /v InstallLocation /d 'C:\Victim' /f >/dev/null 2>&1
    in_wine wine reg add "${victim_key}" /v UninstallString \
        /d '"C:\Victim\uninstall.exe" /CurrentUser _?=C:\Victim' /f >/dev/null 2>&1
    run_installer install-planted.log /S || status=$?
    expect_status 0 "${status}" "the installer, with an uninstall entry planted in the user's registry,"
    [[ $(ls -A "${victim}") == kept.txt ]] ||
        drive_fail "the installer wrote into the planted folder: $(ls -A "${victim}")"
    check_apps_entry HKLM 'C:\Program Files\airintake'
    [[ $(registry_value HKCU InstallLocation) == 'C:\Victim' ]] ||
        drive_fail "the installer changed the planted entry: '$(registry_value HKCU InstallLocation)'"
    # The per-machine uninstaller told another folder than the machine's
    # installation removes nothing there, nor its own.
    run_in_cmd uninstall-elsewhere.log \
        '"C:\Program Files\airintake\uninstall.exe" /AllUsers /S _?=C:\Victim' || status=$?
    expect_status "${exit_folder_refused}" "${status}" "the per-machine uninstaller told C:\Victim"
    [[ $(ls -A "${victim}") == kept.txt ]] && apps_entry_exists HKLM &&
        [[ -f $(unix_path 'C:\Program Files\airintake\uninstall.exe') ]] ||
        drive_fail "the per-machine uninstaller told C:\Victim changed something"
    # Its own folder, however written (short names), is the installation.
    local short
    short=$(in_wine winepath -s 'C:\Program Files\airintake' 2>/dev/null | tr -d '\r')
    status=0
    run_in_cmd uninstall-planted.log "\"${short}\\uninstall.exe\" /AllUsers /S _?=${short}" || status=$?
    expect_status 0 "${status}" "the uninstaller, as ${short}, with an uninstall entry planted in the user's registry,"
    x_poll 30 per_machine_gone "${WINEPREFIX}/drive_c/Program Files/airintake" /nonexistent ||
        drive_fail "the per-machine installation is left behind"
    [[ -f ${victim}/kept.txt ]] || drive_fail "the uninstaller removed the planted folder's file"
    echo "windows: an uninstall entry planted in the user's registry moved no per-machine installation," \
        "nor did the uninstaller told C:\\Victim (${exit_folder_refused}); as ${short} it removed its own"
    in_wine wine reg delete "${victim_key}" /f >/dev/null 2>&1
    rm -rf "${victim}"
    forget_uninstaller_copies

    # Folders where ordinary users may change files, one plainly outside
    # Program Files, one reaching outside it through ".."; and Program Files
    # itself, which is no folder of the installation's own.
    local given
    for given in 'C:\Tools\airintake' 'C:\Program Files\..\Tools\airintake' 'C:\Program Files'; do
        status=0
        run_installer install-tools.log "/S /AllUsers /D=${given}" || status=$?
        expect_status "${exit_folder_refused}" "${status}" "a per-machine installation into ${given}"
        [[ ! -e $(unix_path 'C:\Tools') && ! -e $(unix_path 'C:\Program Files\uninstall.exe') ]] ||
            drive_fail "a per-machine installation into ${given} wrote files"
        if apps_entry_exists HKLM; then
            drive_fail "a per-machine installation into ${given} made an Apps entry"
        fi
        grep -q 'not into' "${work}/install-tools.log" ||
            drive_fail "a per-machine installation into ${given} said no why: $(cat "${work}/install-tools.log")"
    done
    echo "windows: a per-machine installation outside Program Files ended with ${exit_folder_refused}, making nothing"
}

check_damaged_installer() {
    local damaged=${work}/damaged-setup.exe size status=0
    cp "${installer}" "${damaged}"
    size=$(stat -c %s "${damaged}")
    # A byte in the middle of the compressed program, which the check covers.
    printf '\xff' | dd of="${damaged}" bs=1 seek=$((size / 2)) conv=notrunc status=none
    run_in_cmd install-damaged.log "\"Z:${damaged//\//\\}\" /S /AllUsers" || status=$?
    expect_status "${exit_damaged}" "${status}" "a damaged installer"
    [[ ! -e "${WINEPREFIX}/drive_c/Program Files/airintake" ]] || drive_fail "a damaged installer installed files"
    if apps_entry_exists HKLM; then
        drive_fail "a damaged installer made an Apps entry"
    fi
    echo "windows: a damaged installer ended with ${exit_damaged}, installing nothing"
}

windows_process_runs() {
    local listing
    listing=$(ps -eo args=)
    grep -qixF -- "$1" <<<"${listing}"
}

windows_process_gone() {
    ! windows_process_runs "$1"
}

# per_user_gone FOLDER MENU_ENTRY: the installation in FOLDER, its Start-menu
# entry and its Apps entry are gone.
per_user_gone() {
    [[ ! -e ${1} && ! -e ${2} ]] && ! apps_entry_exists HKCU
}

user_menu() {
    find "${WINEPREFIX}/drive_c/users" -path '*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs' \
        -type d | head -n 1
}

check_user_installation() {
    local folder='C:\Meus Programas\Ar Intake'
    local unix_folder
    unix_folder=$(unix_path "${folder}")
    local menu status=0 uninstall
    run_installer install-user.log "/S /CurrentUser /D=${folder}" || drive_fail "the installer failed"
    [[ -f ${unix_folder}/airintake.exe && -f ${unix_folder}/uninstall.exe ]] ||
        drive_fail "nothing installed in ${folder}: $(find "${WINEPREFIX}/drive_c" -maxdepth 3 -newer "${work}/command.bat" | head -20)"
    check_apps_entry HKCU "${folder}"
    menu=$(user_menu)
    [[ -f ${menu}/${menu_entry} ]] || drive_fail "no Start-menu entry \"${menu_entry}\" for the user"
    echo "windows: installed for the current user into \"${folder}\""

    # Started from the Start-menu entry, the program runs from the folder
    # given. (start does not wait for a program started through a shortcut.)
    local program="${folder}\\airintake.exe"
    launch installed-user.log start /unix "${menu}/${menu_entry}"
    windows_process_runs "${program}" ||
        drive_fail "the Start-menu entry started no ${program}: $(ps -eo args | grep -i airintake)"
    click_control Button1
    field_shows Edit3 "   360.00 cm2"

    uninstall=$(registry_value HKCU QuietUninstallString)
    run_in_cmd uninstall-running.log "${uninstall}" || status=$?
    expect_status "${exit_program_running}" "${status}" "uninstalling while the program runs"
    [[ -f ${unix_folder}/airintake.exe && -f ${unix_folder}/uninstall.exe ]] ||
        drive_fail "uninstalling while the program runs removed files: $(ls -A "${unix_folder}")"
    apps_entry_exists HKCU || drive_fail "uninstalling while the program runs removed the Apps entry"
    [[ -f ${menu}/${menu_entry} ]] || drive_fail "uninstalling while the program runs removed the Start-menu entry"
    field_shows Edit3 "   360.00 cm2"
    echo "windows: uninstalling while the program runs ended with status ${status}, changing nothing"
    click_control Button2
    x_poll 30 windows_process_gone "${program}" || drive_fail "the program is still running after \"Fechar\""

    run_in_cmd uninstall-user.log "${uninstall}" || drive_fail "the uninstaller failed once the program was closed"
    # The uninstaller's last file goes just after it ends, and with it the
    # folder above, which /D= made.
    x_poll 30 per_user_gone "$(unix_path 'C:\Meus Programas')" "${menu}/${menu_entry}" ||
        drive_fail "left behind: $(ls -A "${unix_folder}" 2>&1); Start-menu entry: $(ls "${menu}")"
    check_no_nsis_leftovers
    check_pending_removals
    forget_uninstaller_copies
    echo "windows: once the program was closed, the uninstaller removed everything, the folder /D= made too"
}

check_held_file() {
    local programs folder menu status=0 uninstall
    programs=$(find "${WINEPREFIX}/drive_c/users" -path '*/AppData/Local' -type d | head -n 1)/Programs
    [[ ! -e ${programs} ]] || drive_fail "the fresh prefix has a folder ${programs} already"
    folder=${programs}/airintake
    menu=$(user_menu)
    local parent_existed=0
    if registry_key_exists "HKCU\\${uninstall_parent_key}"; then
        parent_existed=1
    fi
    run_installer install-default.log /S /CurrentUser || drive_fail "the installer failed"
    [[ -f ${folder}/airintake.exe ]] || drive_fail "nothing installed in ${folder}"
    run_in_cmd uninstall-default.log "$(registry_value HKCU QuietUninstallString)" ||
        drive_fail "the uninstaller of the default folder failed"
    x_poll 30 per_user_gone "${programs}" "${menu}/${menu_entry}" ||
        drive_fail "left behind: $(ls -A "${programs}" 2>&1)"
    forget_uninstaller_copies
    if ((parent_existed == 0)) && registry_key_exists "HKCU\\${uninstall_parent_key}"; then
        drive_fail "the user's uninstallation left the key ${uninstall_parent_key} it made"
    fi
    echo "windows: a user's uninstallation removed the folder and key it made above its own"

    run_installer install-held.log /S /CurrentUser || drive_fail "the installer failed"
    uninstall=$(registry_value HKCU QuietUninstallString)
    local held
    held=$(in_wine winepath -w "${folder}/airintake.exe" 2>/dev/null | tr -d '\r')
    start_probe hold "/Hold=${held}"
    run_in_cmd uninstall-held.log "${uninstall}" || status=$?
    stop_probe hold
    expect_status "${exit_failed}" "${status}" "uninstalling with airintake.exe held open"
    grep -iF "left behind:" "${work}/uninstall-held.log" | grep -qiF "${held}" ||
        drive_fail "the uninstaller said nothing of ${held}: $(cat "${work}/uninstall-held.log")"
    [[ -f ${folder}/airintake.exe ]] || drive_fail "the held airintake.exe is gone, yet reported left"
    check_pending_removals
    forget_uninstaller_copies
    echo "windows: with airintake.exe held open the uninstaller ended with ${status}, saying what is left"
    rm -rf "${programs}"
}

check_held_file_per_machine() {
    local folder='C:\Program Files\airintake'
    run_installer install-machine-held.log /S /AllUsers || drive_fail "the installer failed"
    # The probe takes a path without spaces: the file's short name.
    start_probe hold-machine "/Hold=$(in_wine winepath -s "${folder}\\airintake.exe" 2>/dev/null | tr -d '\r')"
    run_in_cmd uninstall-machine-held.log "$(registry_value HKLM QuietUninstallString)" || true
    stop_probe hold-machine
    expect_status 3010 "${cmd_status}" "a per-machine uninstallation with airintake.exe held open"
    grep -iF "removed when Windows restarts:" "${work}/uninstall-machine-held.log" |
        grep -qiF "${folder}\airintake.exe" ||
        drive_fail "the uninstaller said nothing of the restart: $(cat "${work}/uninstall-machine-held.log")"
    check_pending_removals "\\??\\${folder}"
    local removals
    removals=$(pending_removals)
    grep -qixF "\\??\\${folder}\\airintake.exe" <<<"${removals}" &&
        grep -qixF "\\??\\${folder}" <<<"${removals}" ||
        drive_fail "the file in use and its folder are not left for the restart: ${removals}"
    echo "windows: with airintake.exe held open a per-machine uninstallation ended with ${cmd_status}," \
        "leaving it and its folder for the restart"
    forget_uninstaller_copies
    rm -rf "$(unix_path "${folder}")"
}

# An installer of an older version, the probe standing in for its program,
# made from the same script and identity but for the version.
make_older_installer() {
    older_installer=${work}/older-setup.exe
    sed "s/^!define VERSION \".*\"\$/!define VERSION \"${older_version}\"/" "${identity}" >"${work}/older-identity.nsh"
    makensis -V2 -DIDENTITY="${work}/older-identity.nsh" -DPROGRAM="${probe}" \
        -DICON="${here}/../../ui/icons/airintake.ico" -DOUTFILE="${older_installer}" \
        "${here}/../../packaging/windows/airintake.nsi" >"${work}/older-build.log" 2>&1 ||
        drive_fail "the older installer did not build: $(cat "${work}/older-build.log")"
}

# check_upgrade_in MODE HIVE FOLDER MENU: one upgrade and one refused
# downgrade, in that mode, of an installation that is to go into FOLDER.
check_upgrade_in() {
    local mode=$1 hive=$2 folder=$3 menu=$4 status=0 other_hive=HKCU
    local unix_folder
    unix_folder=$(unix_path "${folder}")
    [[ ${hive} == HKLM ]] || other_hive=HKLM
    run_in_cmd install-older.log "\"Z:${older_installer//\//\\}\" /S /${mode}" || drive_fail "the older installer failed"
    [[ $(registry_value "${hive}" DisplayVersion) == "${older_version}" ]] ||
        drive_fail "the older installer listed version '$(registry_value "${hive}" DisplayVersion)'"

    # The older program, running, blocks the upgrade.
    probe_program="${folder}\\airintake.exe" start_probe older "/Mutex=older"
    run_installer install-over-running.log "/S /${mode}" || status=$?
    stop_probe older
    expect_status "${exit_program_running}" "${status}" "an upgrade while the older program runs (${mode})"
    cmp -s "${probe}" "${unix_folder}/airintake.exe" && [[ $(registry_value "${hive}" DisplayVersion) == "${older_version}" ]] ||
        drive_fail "an upgrade while the older program runs changed the installation"
    x_poll 30 windows_process_gone_like "${folder}\\airintake.exe" ||
        drive_fail "the older program did not end"

    status=0
    run_installer install-upgrade.log "/S /${mode}" || status=$?
    expect_status 0 "${status}" "the upgrade (${mode})"
    cmp -s "${exe}" "${unix_folder}/airintake.exe" || drive_fail "the upgrade left the older program in ${folder}"
    check_apps_entry "${hive}" "${folder}"
    if apps_entry_exists "${other_hive}"; then
        drive_fail "the upgrade (${mode}) made a second Apps entry, in ${other_hive}"
    fi
    [[ $(find "${menu}" -name '*.lnk' | wc -l) -eq 1 && -f ${menu}/${menu_entry} ]] ||
        drive_fail "after the upgrade the Start menu holds: $(ls "${menu}")"
    echo "windows: ${older_version} upgraded to ${version} in place (${mode}), once the older program ended"

    status=0
    run_in_cmd install-downgrade.log "\"Z:${older_installer//\//\\}\" /S /${mode}" || status=$?
    expect_status "${exit_newer_kept}" "${status}" "the older installer over the newer version (${mode})"
    cmp -s "${exe}" "${unix_folder}/airintake.exe" && [[ $(registry_value "${hive}" DisplayVersion) == "${version}" ]] ||
        drive_fail "the older installer changed the newer installation (${mode})"
    grep -qF "newer than ${older_version}" "${work}/install-downgrade.log" ||
        drive_fail "the older installer said nothing of the newer version: $(cat "${work}/install-downgrade.log")"
    echo "windows: the older installer over ${version} ended with ${status} (${mode}), changing nothing"

    run_in_cmd uninstall-upgraded.log "$(registry_value "${hive}" QuietUninstallString)" ||
        drive_fail "the upgraded installation's uninstaller failed (${mode})"
}

upgrade_gone() {
    [[ ! -e $1 && ! -e $2 ]] && ! apps_entry_exists HKLM && ! apps_entry_exists HKCU
}

check_upgrade() {
    make_older_installer
    local menu="${WINEPREFIX}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    check_upgrade_in AllUsers HKLM 'C:\Program Files\airintake' "${menu}"
    x_poll 30 upgrade_gone "$(unix_path 'C:\Program Files\airintake')" "${menu}/${menu_entry}" ||
        drive_fail "the upgraded per-machine installation is left behind"
    forget_uninstaller_copies

    local programs
    programs=$(find "${WINEPREFIX}/drive_c/users" -path '*/AppData/Local' -type d | head -n 1)/Programs
    menu=$(user_menu)
    check_upgrade_in CurrentUser HKCU "$(in_wine winepath -w "${programs}/airintake" 2>/dev/null | tr -d '\r')" "${menu}"
    # The folder above, made by the older version's installation, goes too.
    x_poll 30 upgrade_gone "${programs}" "${menu}/${menu_entry}" ||
        drive_fail "the upgraded user's installation is left behind: $(ls -A "${programs}" 2>&1)"
    forget_uninstaller_copies
}

# The installer's window, and its boxes, bear its caption, in the language
# of Windows (installer_caption: English unless changed); from the second page
# on, the window's caption ends with a space.
installer_windows() {
    xdotool search --onlyvisible --name "^${installer_caption} ?\$" 2>/dev/null | wc -l
}

installer_shown() {
    (($(installer_windows) >= 1))
}

installer_box_shown() {
    (($(installer_windows) >= 2))
}

installer_gone() {
    (($(installer_windows) == 0))
}

# start_by_hand LOG INSTALLER ARGUMENTS...: an installer run as a user would,
# its first page (Welcome) taken with Return once it has the focus; sets
# by_hand_pid.
start_by_hand() {
    local log=$1 program=$2
    shift 2
    in_wine wine "${program}" "$@" >"${work}/${log}" 2>&1 &
    by_hand_pid=$!
    x_track_pid "${by_hand_pid}"
    x_poll 60 installer_shown ||
        drive_fail "${program##*/} showed no window named \"${installer_caption}\";" \
            "windows shown: $(window_names); Wine's processes: $(wine_processes)"
    x_wait_until_active "$(xdotool search --onlyvisible --name "^${installer_caption}\$" | head -n 1)" 20 ||
        drive_fail "${program##*/}'s window never got the focus"
    xdotool key Return
    x_poll 30 past_welcome || drive_fail "${program##*/} stayed on its first page"
}

past_welcome() {
    [[ -n $(xdotool search --onlyvisible --name "^${installer_caption} \$" 2>/dev/null) ]]
}

# Return on the last page, once it is up: a Return sent while the
# installation's page still shows is lost, and is sent again.
last_page_taken() {
    xdotool key Return
    x_poll 5 installer_gone
}

upgraded() {
    [[ $(registry_value HKLM DisplayVersion) == "${version}" ]]
}

# This installer run by hand over the older version, while another program
# holds the mutex name earlier builds held: install mode and folder taken
# with Return (each goes to the next page's default button once that page is
# up), it installs with no box saying the program runs, and its last page,
# with "Run" ticked, starts the new program.
check_upgrade_by_hand() {
    run_in_cmd install-older.log "\"Z:${older_installer//\//\\}\" /S /AllUsers" || drive_fail "the older installer failed"
    start_probe mutex-by-hand "/Mutex=${old_running_mark}"
    start_by_hand install-by-hand.log "${installer}" /AllUsers
    xdotool key Return Return
    x_poll 60 upgraded || drive_fail "the installer run by hand never upgraded ${older_version}"
    (($(installer_windows) == 1)) ||
        drive_fail "the installer run by hand showed a box"
    cmp -s "${exe}" "$(unix_path 'C:\Program Files\airintake\airintake.exe')" ||
        drive_fail "the installer run by hand left the older program"
    xdotool key Return
    x_poll 30 installer_gone || drive_fail "the installer stayed after its last page"
    wait "${by_hand_pid}" || drive_fail "the installer run by hand ended with status $?"
    window=$(wait_for_window "${title}" 90) || drive_fail "the last page's \"Run\" started no program"
    x_wait_until_active "${window}" 20 || drive_fail "the started program never got the focus"
    click_control Button1
    field_shows Edit3 "   360.00 cm2"
    click_control Button2
    x_poll 30 windows_process_gone 'C:\Program Files\airintake\airintake.exe' ||
        drive_fail "the started program is still running after \"Fechar\""
    stop_probe mutex-by-hand
    echo "windows: run by hand over ${older_version}, with the mutex name held, the installer upgraded it" \
        "with no box, and its last page started the program"
}

# The older installer run by hand over the newer version, its pages taken
# with Return: the question whether to go back comes with No as its answer,
# which ends it with 6 having changed nothing.
check_downgrade_by_hand() {
    local status=0
    start_by_hand older-by-hand.log "${older_installer}" /AllUsers
    xdotool key Return Return
    x_poll 30 installer_box_shown || drive_fail "the older installer never asked before going back"
    xdotool key Return
    x_poll 30 installer_gone || drive_fail "the older installer stayed after No"
    wait "${by_hand_pid}" || status=$?
    expect_status "${exit_newer_kept}" "${status}" "the older installer, told No,"
    cmp -s "${exe}" "$(unix_path 'C:\Program Files\airintake\airintake.exe')" &&
        [[ $(registry_value HKLM DisplayVersion) == "${version}" ]] ||
        drive_fail "the older installer, told No, changed the newer installation"
    echo "windows: run by hand over ${version}, the older installer asked first, and No kept it (${status})"
    run_in_cmd uninstall-by-hand.log "$(registry_value HKLM QuietUninstallString)" || drive_fail "the uninstaller failed"
    x_poll 30 per_machine_gone "$(unix_path 'C:\Program Files\airintake')" /nonexistent ||
        drive_fail "the per-machine installation is left behind"
    forget_uninstaller_copies
}
