# shellcheck shell=bash
# Sourced, not run: the one way the scripts wait for something to happen.
#   x_poll SECONDS COMMAND...   runs COMMAND every 50 ms until it succeeds;
#                               fails once SECONDS have passed without that
# Named for the X session (scripts/lib/x_session.sh), whose waits came first.

x_poll() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if ((SECONDS >= deadline)); then
            return 1
        fi
        sleep 0.05
    done
}
