#!/usr/bin/env bash
# What a test ended outright leaves behind blocks no later one: the work
# folder of a script killed with everything it started (as ctest's time-out
# kills a test) goes once they have ended, and a display whose lock file and
# socket a dead server left behind is taken again.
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

# A display of our own claim, with the lock file of a server that has ended
# and the socket it left. Taken from far above the sessions' displays: a
# session in a Debian tree has a /tmp of its own, sees no claim made here,
# and may start a server on any of those at any moment.
readonly first_spare=600 last_spare=699
number=""
for ((candidate = first_spare; candidate <= last_spare; ++candidate)); do
    if x_claim_display "${candidate}"; then
        if ! x_display_taken "${candidate}"; then
            number=${candidate}
            break
        fi
        x_release_display
    fi
done
[[ -n ${number} ]] || fail "no display between :${first_spare} and :${last_spare} to try"
readonly lock=/tmp/.X${number}-lock socket=/tmp/.X11-unix/X${number}
sleep 0 &
dead=$!
wait "${dead}"
# Taken away again unless the new server took them over.
remove_leftovers() {
    if [[ $(cat "${lock}" 2>/dev/null) == *" ${dead}" ]]; then
        rm -f "${lock}" "${socket}"
    fi
}
work_at_end remove_leftovers
printf '%10d\n' "${dead}" >"${lock}"
# The folder Xvfb makes; the same as Xvfb makes it where none is yet.
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "${socket}"

! x_display_taken "${number}" || fail "a dead server's lock file and socket keep :${number} taken"
x_start_server_on "${work}" "${number}" || fail "no server started on :${number} over a dead one's lock"
work_at_end x_session_stop
[[ $(cat "${lock}") == *" ${x_session_pids[0]}" ]] || fail "the lock of :${number} is not the new server's"
echo "session_cleanup: :${number}, left locked by a dead server, was taken again"
