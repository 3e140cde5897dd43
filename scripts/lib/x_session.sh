# shellcheck shell=bash
# Sourced, not run: a private X server (Xvfb) with a window manager (openbox)
# for driving the real program as a person would, and helpers to find its
# window. Used by the end-to-end tests and by the scripts that start the real
# window (screenshot, start-up and install measurements).
#
#   x_session_start WORKDIR   starts both on a display of its own, waits until
#                             openbox frames a window, exports DISPLAY and
#                             XDG_RUNTIME_DIR, and has x_session_stop run when
#                             the script ends
#   x_session_stop            ends every process x_session_start started
#   x_track_pid PID           has x_session_stop end PID too (first)
#   x_untrack_pid PID         forgets PID again, once it has ended and been
#                             waited for (its number may be reused by then)
#   x_wait_for_window PID TITLE SECONDS   prints the id of PID's visible window;
#                             when none shows, says what openbox and each of
#                             PID's windows report
#   x_is_active WINDOW        whether the window manager calls WINDOW active
#   x_wait_until_active WINDOW SECONDS    waits for that
#   x_takes_keys WINDOW       whether WINDOW is active and has the keyboard's
#                             input (keys sent now reach it)
#   x_wait_until_takes_keys WINDOW SECONDS    waits for that
#   x_launch PROGRAM LOCALE TITLE LOG     starts PROGRAM under LOCALE, waits until
#                             its window TITLE takes the keys; sets program_pid,
#                             window
#
# The script's end, however it comes, stops the session through the EXIT trap
# of scripts/lib/work_folder.sh, so that nothing is left running; a script
# using this sets no trap of its own.

# shellcheck source=scripts/lib/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
# shellcheck source=scripts/lib/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/poll.sh"

# The session's tools (xprop, xdotool, xclip) and the shell that compares what
# they print work in one UTF-8 locale, whatever the caller started in: under
# C, xprop prints a caption's non-ASCII characters as octal escapes and bash
# cannot write $'\u200b'. A program started here runs in it too, unless it is
# given a locale of its own (x_launch gives one).
export LC_ALL=C.UTF-8

x_session_pids=()

# Displays are taken from :90 up, above any a desktop or another tool uses.
readonly x_first_display=90
readonly x_last_display=119

x_track_pid() {
    x_session_pids+=("$1")
}

x_untrack_pid() {
    local pid kept=()
    for pid in "${x_session_pids[@]}"; do
        [[ ${pid} == "$1" ]] || kept+=("${pid}")
    done
    x_session_pids=("${kept[@]}")
}

x_fail() {
    echo "x_session: $*" >&2
    return 1
}

x_require_tools() {
    local tool missing=()
    for tool in Xvfb openbox xdotool wmctrl xdpyinfo xev flock setsid; do
        command -v "${tool}" >/dev/null || missing+=("${tool}")
    done
    if [[ ${#missing[@]} -gt 0 ]]; then
        x_fail "missing ${missing[*]}: run scripts/setup.sh"
    fi
}

# A child that has ended but was not waited for yet still answers kill -0.
x_pid_alive() {
    local stat
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    # The state letter follows the command name, which is in parentheses.
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

x_pid_gone() {
    ! x_pid_alive "$1"
}

# The server must be ours: a server started by a tool that takes no claim may
# have won the same display, and it would answer too. The lock file holds the
# owner's process number.
x_server_answers() {
    local pid=$1 number=$2 owner
    x_pid_alive "${pid}" || return 1
    { read -r owner <"/tmp/.X${number}-lock"; } 2>/dev/null || return 1
    [[ ${owner} == "${pid}" ]] && xdpyinfo >/dev/null 2>&1
}

# Settled: the server answers, or it has ended (it lost the display).
x_server_settled() {
    x_server_answers "$1" "$2" || x_pid_gone "$1"
}

x_wait_for_server() {
    x_poll 10 x_server_settled "$1" "$2" && x_server_answers "$1" "$2"
}

# A display is ours while we hold its claim, a lock (flock) on a file of its
# own: a test of another build or checkout looking at the same display at the
# same moment finds it taken. The claim is inherited by everything the session
# starts and ends with the last of them, however the test ends, so that none
# outlives its session.
x_claim_fd=""

x_claim_display() {
    local claim=/tmp/.airintake-X$1.lock
    # A file another user made can only be opened for reading; it locks as well.
    { exec {x_claim_fd}>>"${claim}"; } 2>/dev/null ||
        { exec {x_claim_fd}<"${claim}"; } 2>/dev/null || return 1
    flock -n "${x_claim_fd}" && return 0
    x_release_display
    return 1
}

x_release_display() {
    if [[ -n ${x_claim_fd} ]]; then
        exec {x_claim_fd}>&-
        x_claim_fd=""
    fi
}

# Taken by a live server (ours or another tool's). A lock file or a socket
# that a dead server left behind (one ended by a test's time-out) does not
# count: the new server takes both over.
x_display_taken() {
    local number=$1 owner
    if { read -r owner <"/tmp/.X${number}-lock"; } 2>/dev/null && x_pid_alive "${owner}"; then
        return 0
    fi
    DISPLAY=:${number} xdpyinfo >/dev/null 2>&1
}

# Starts Xvfb on display NUMBER, which we have claimed, and exports DISPLAY.
# Gives the claim up and fails when a live server holds the display, or when
# the server does not come up (a tool that takes no claim won the display in
# between).
x_start_server_on() {
    local workdir=$1 number=$2 pid
    if x_display_taken "${number}"; then
        x_release_display
        return 1
    fi
    Xvfb ":${number}" -screen 0 1024x768x24 -dpi 96 -noreset -nolisten tcp \
        >"${workdir}/xvfb.log" 2>&1 &
    pid=$!
    export DISPLAY=":${number}"
    if x_wait_for_server "${pid}" "${number}"; then
        x_track_pid "${pid}"
        return 0
    fi
    kill "${pid}" 2>/dev/null || true
    wait "${pid}" 2>/dev/null || true
    x_release_display
    return 1
}

# Starts Xvfb on the first display we can claim and no live server holds.
x_start_server() {
    local workdir=$1 number
    for ((number = x_first_display; number <= x_last_display; ++number)); do
        if x_claim_display "${number}" && x_start_server_on "${workdir}" "${number}"; then
            return 0
        fi
    done
    cat "${workdir}/xvfb.log" >&2 2>/dev/null || true
    x_fail "no free display between :${x_first_display} and :${x_last_display}"
}

# The window manager has taken WINDOW in: it has given it a state and put it
# in a frame of its own.
x_framed() {
    local parent
    [[ $(xprop -id "$1" WM_STATE 2>/dev/null) == *'window state: Normal'* ]] || return 1
    parent=$(xwininfo -children -id "$1" 2>/dev/null | grep 'Parent window id:')
    [[ -n ${parent} && ${parent} != *'(the root window)'* ]]
}

# Whether the probe window is framed; while it is not, its map request is made
# again, in case the window manager took the first one before it handled any.
x_probe_framed() {
    local probe_window
    probe_window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
    [[ -n ${probe_window} ]] || return 1
    x_framed "${probe_window}" && return 0
    xdotool windowmap "${probe_window}" 2>/dev/null
    return 1
}

# openbox announces itself (what wmctrl -m reads) before it is sure to take
# windows in: the session is ready once a window of its own, mapped after the
# announcement, is seen framed.
x_window_manager_ready() {
    x_pid_alive "$1" && wmctrl -m >/dev/null 2>&1
}

# One step of the wait: once openbox has announced itself, the probe is
# started, and then looked at.
x_window_manager_frames() {
    x_window_manager_ready "${x_window_manager_pid}" || return 1
    if [[ -z ${probe_pid} ]]; then
        xev -name "${probe_name}" >/dev/null 2>&1 &
        probe_pid=$!
        x_track_pid "${probe_pid}"
    fi
    x_probe_framed "${probe_name}"
}

x_wait_for_window_manager() {
    local workdir=$1 probe_name="airintake-probe-$$" probe_pid="" status=0
    x_poll 10 x_window_manager_frames || status=1
    if [[ -n ${probe_pid} ]]; then
        kill "${probe_pid}" 2>/dev/null || true
        wait "${probe_pid}" 2>/dev/null || true
        x_untrack_pid "${probe_pid}"
    fi
    if ((status != 0)); then
        cat "${workdir}/openbox.log" >&2
        x_fail "openbox did not take in a window on ${DISPLAY}"
    fi
}

x_session_start() {
    local workdir=$1
    x_require_tools || return 1
    work_at_end x_session_stop
    x_session_dir=${workdir}
    # Qt wants a private runtime folder; the default one may belong to someone else.
    export XDG_RUNTIME_DIR=${workdir}/runtime
    mkdir -m 0700 "${XDG_RUNTIME_DIR}"
    x_start_server "${workdir}" || return 1
    openbox --sm-disable >"${workdir}/openbox.log" 2>&1 &
    x_window_manager_pid=$!
    x_track_pid "${x_window_manager_pid}"
    x_wait_for_window_manager "${workdir}"
}

# Ends the tracked processes, the last started first: the program, then the
# window manager, then the server; then gives up the display's claim.
x_session_stop() {
    local index pid
    # Every step may fail (the process may be gone already): none may stop the
    # clean-up of the rest, even under set -e.
    for ((index = ${#x_session_pids[@]} - 1; index >= 0; --index)); do
        pid=${x_session_pids[index]}
        if x_pid_alive "${pid}"; then
            kill "${pid}" 2>/dev/null || true
            x_poll 5 x_pid_gone "${pid}" || kill -KILL "${pid}" 2>/dev/null || true
        fi
        wait "${pid}" 2>/dev/null || true
    done
    x_session_pids=()
    x_release_display
}

# xdotool takes a window that meets any one condition unless told --all.
x_find_window() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -n 1
}

# Settled: PID shows its window TITLE (then in x_found_window), or has ended.
x_window_settled() {
    x_found_window=$(x_find_window "$1" "$2")
    [[ -n ${x_found_window} ]] || x_pid_gone "$1"
}

# What the window manager and each window of PID say, for a launch that
# shows no window: mapped or not, taken in (WM_STATE) or not, framed or not.
x_windows_report() {
    local id parent
    echo "openbox: $(x_pid_alive "${x_window_manager_pid:-0}" && echo running || echo ended);" \
        "its windows: $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed 's/^[^#]*# *//')"
    for id in $(xdotool search --pid "$1" 2>/dev/null); do
        parent=$(xwininfo -children -id "${id}" 2>/dev/null | sed -n 's/^ *Parent window id: //p')
        printf 'window 0x%x "%s": %s; %s; parent %s\n' "${id}" \
            "$(xdotool getwindowname "${id}" 2>/dev/null)" \
            "$(xwininfo -id "${id}" 2>/dev/null | sed -n 's/^ *Map State: //p')" \
            "$(xprop -id "${id}" WM_STATE 2>/dev/null | tr -s '\t\n' '  ')" "${parent}"
    done
    echo "---- openbox.log"
    cat "${x_session_dir}/openbox.log" 2>/dev/null
}

x_wait_for_window() {
    local pid=$1 wanted=$2 seconds=$3 x_found_window=""
    x_poll "${seconds}" x_window_settled "${pid}" "${wanted}" || {
        x_windows_report "${pid}" >&2
        x_fail "no window \"${wanted}\" shown after ${seconds} s: the report above says why"
        return 1
    }
    if [[ -z ${x_found_window} ]]; then
        x_fail "the program ended before showing \"${wanted}\""
        return 1
    fi
    echo "${x_found_window}"
}

x_is_active() {
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}

x_wait_until_active() {
    x_poll "$2" x_is_active "$1" || x_fail "window $1 never got the focus"
}

# The window manager calls WINDOW active, and the keyboard's input goes to
# it: the window manager marks the window active before it hands it the
# input focus, and keys sent in between are lost.
x_takes_keys() {
    x_is_active "$1" && [[ $(xdotool getwindowfocus -f 2>/dev/null) == "$1" ]]
}

x_wait_until_takes_keys() {
    x_poll "$2" x_takes_keys "$1" || x_fail "window $1 never got the keyboard's input"
}

# Starts the program as a user of LOCALE would and waits until its window,
# titled TITLE, is shown and takes the keys. Sets program_pid and window.
x_launch() {
    local launched=$1 launch_locale=$2 window_title=$3 log=$4
    LC_ALL=${launch_locale} "${launched}" >"${log}" 2>&1 &
    program_pid=$!
    x_track_pid "${program_pid}"
    window=$(x_wait_for_window "${program_pid}" "${window_title}" 30)
    x_wait_until_takes_keys "${window}" 10
}
