# shellcheck shell=bash
# Sourced, not run: the work folder and the clean-up of a script that starts
# processes or leaves files behind, written once.
#
#   work_begin NAME       makes a private folder ${TMPDIR:-/tmp}/airintake-NAME.XXXXXX
#                         and sets `work` to it (a second call makes a second
#                         folder; each is removed)
#   work_at_end FUNCTION  has FUNCTION run when the script ends, however it
#                         ends: the last one added runs first, and one that
#                         fails stops none of the others
#   work_on_failure FUNCTION  has FUNCTION run first when the script ends with
#                         a failure, while the folder is still there (to show
#                         a log kept in it)
#
# Either call sets the script's EXIT trap, which runs those, removes the
# folders and keeps the script's exit status; Ctrl+C, TERM and HUP end the
# script with status 130 through the same trap. A script using this sets no
# trap of its own. A script killed outright (ctest's time-out kills every
# process of a test) runs no trap: its folders are removed once it and
# everything it started have ended.

# Only the folders work_begin made are removed, whatever `work` holds by then.
work_made=()
work_cleanups=()
work_failure_reports=()

work_finish() {
    local status=$? index
    if [[ ${status} -ne 0 ]]; then
        for ((index = 0; index < ${#work_failure_reports[@]}; ++index)); do
            "${work_failure_reports[index]}" || true
        done
    fi
    for ((index = ${#work_cleanups[@]} - 1; index >= 0; --index)); do
        "${work_cleanups[index]}" || true
    done
    if [[ ${#work_made[@]} -gt 0 ]]; then
        rm -rf "${work_made[@]}"
    fi
    exit "${status}"
}

work_trap() {
    trap work_finish EXIT
    trap 'exit 130' INT TERM HUP
}

# The folder's remover, for a script that runs no trap: it waits for a lock
# that this shell holds and passes on to everything it starts, outside the
# script's processes (a new session, whose parent is gone), so that what kills
# the script's processes does not reach it.
work_remove_when_ended() {
    local held=$1/.held fd
    exec {fd}>"${held}"
    flock "${fd}"
    setsid -f flock "${held}" rm -rf "$1" </dev/null >/dev/null 2>&1 {fd}>&-
}

work_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/airintake-$1.XXXXXX")
    work_made+=("${work}")
    work_trap
    work_remove_when_ended "${work}"
}

work_at_end() {
    work_cleanups+=("$1")
    work_trap
}

work_on_failure() {
    work_failure_reports+=("$1")
    work_trap
}
