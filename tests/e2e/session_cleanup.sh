#!/usr/bin/env bash
# What a test ended outright leaves behind blocks no later one: the work
# folder of a script killed with everything it started (as ctest's time-out
# kills a test) goes once they have ended.
#   usage: session_cleanup.sh
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly library=${here}/../../scripts/lib
# shellcheck source=scripts/lib/x_session.sh
source "${library}/x_session.sh"

fail() {
    echo "session_cleanup: FAILED: $*" >&2
    exit 1
}

x_require_tools
work_begin session_cleanup

# A script in a process group of its own, killed with all of it.
# shellcheck disable=SC2016 # expanded by the inner shell
setsid bash -c 'source "$1/work_folder.sh"; work_begin killed; echo "$$ ${work}" >"$2"; sleep 600' \
    _ "${library}" "${work}/killed" &
killed_pid=$!
killed_started() {
    [[ -s ${work}/killed ]]
}
x_poll 10 killed_started || fail "the script to kill did not start"
read -r group killed_folder <"${work}/killed"
[[ -d ${killed_folder} ]] || fail "the killed script's folder ${killed_folder} was never made"
kill -KILL -- "-${group}"
wait "${killed_pid}" 2>/dev/null || true
folder_gone() {
    [[ ! -e ${killed_folder} ]]
}
x_poll 10 folder_gone || fail "the folder of a killed script stayed: ${killed_folder}"
echo "session_cleanup: a killed script's folder went with it"
