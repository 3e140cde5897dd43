# shellcheck shell=bash
# Sourced, not run: the work folder and the clean-up of a script that starts
# processes or leaves files behind, written once.
#
#   work_begin NAME       makes a private folder ${TMPDIR:-/tmp}/airintake-NAME.XXXXXX
#                         and sets `work` to it
#   work_at_end FUNCTION  has FUNCTION run when the script ends, however it
#                         ends: the last one added runs first, and one that
#                         fails stops none of the others
#   work_on_failure FUNCTION  has FUNCTION run first when the script ends with
#                         a failure, while the folder is still there (to show
#                         a log kept in it)
#
# Either call sets the script's EXIT trap, which runs those, removes the
# folder and keeps the script's exit status; Ctrl+C, TERM and HUP end the
# script with status 130 through the same trap. A script using this sets no
# trap of its own.

# Only the folder work_begin made is removed, whatever `work` holds by then.
work_made=""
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
    if [[ -n ${work_made} ]]; then
        rm -rf "${work_made}"
    fi
    exit "${status}"
}

work_trap() {
    trap work_finish EXIT
    trap 'exit 130' INT TERM HUP
}

work_begin() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/airintake-$1.XXXXXX")
    work_made=${work}
    work_trap
}

work_at_end() {
    work_cleanups+=("$1")
    work_trap
}

work_on_failure() {
    work_failure_reports+=("$1")
    work_trap
}
