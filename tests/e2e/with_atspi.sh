#!/usr/bin/env bash
# Runs COMMAND with an accessibility bus of its own, as a screen reader finds
# one on a desktop: a private D-Bus session (dbus-run-session), the AT-SPI bus
# launcher started in it, and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exported, so
# that a Qt program COMMAND starts publishes its tree although no screen
# reader asked for it. Read the tree with tests/e2e/atspi_tree.py.
#   usage: with_atspi.sh COMMAND [ARG...]
# Everything started here ends with the session, whatever COMMAND does.
set -euo pipefail

if [[ $# -eq 0 ]]; then
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
fi

readonly launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session dbus-send "${launcher}"; do
    if ! command -v "${tool}" >/dev/null; then
        echo "with_atspi: missing ${tool}: run scripts/setup.sh" >&2
        exit 2
    fi
done

if [[ ${AIRINTAKE_ATSPI_SESSION:-} != "${PPID}" ]]; then
    # The inner run is the child of dbus-run-session, which keeps this
    # process's id through exec; a nested call starts a session of its own.
    export AIRINTAKE_ATSPI_SESSION=$$
    exec dbus-run-session -- "$0" "$@"
fi

# The bus launcher keeps its socket in the runtime folder: a private one keeps
# parallel runs apart.
# shellcheck source=scripts/lib/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/work_folder.sh"
# shellcheck source=scripts/lib/poll.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/poll.sh"
work_begin atspi
export XDG_RUNTIME_DIR=${work}

"${launcher}" --launch-immediately >"${work}/launcher.log" 2>&1 &
launcher_pid=$!
stop_launcher() {
    kill "${launcher_pid}" 2>/dev/null || true
    wait "${launcher_pid}" 2>/dev/null || true
}
work_at_end stop_launcher

# Asks the session bus, not the launcher: a call to the launcher's name would
# have D-Bus start a second launcher while ours is still coming up.
bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
        grep -q 'boolean true'
}
if ! x_poll 10 bus_up; then
    cat "${work}/launcher.log" >&2
    echo "with_atspi: the accessibility bus did not come up" >&2
    exit 1
fi

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Not exec: the launcher must be ended after COMMAND.
set +e
"$@"
status=$?
set -e
exit "${status}"
