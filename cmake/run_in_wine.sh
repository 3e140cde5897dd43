#!/usr/bin/env bash
# Runs a test program of the Windows build under Wine, in a Wine prefix of its
# own: a copy of the build's prefix (made once, by wineboot), removed when the
# program ends. No two tests, of one ctest run or of two at once, share a Wine
# server or the user's settings it keeps, which Wine takes from the locale its
# server starts in. Nothing opens a window or fetches Mono and Gecko, and the
# home folder is left alone.
#   usage: run_in_wine.sh PREFIX --make          makes the build's prefix
#          run_in_wine.sh PREFIX PROGRAM [ARG...]  runs PROGRAM in a copy of it
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 PREFIX --make | PREFIX PROGRAM [ARG...]" >&2
    exit 2
fi
prefix=$1
shift
unset DISPLAY
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

if [[ $1 == --make ]]; then
    export WINEPREFIX=${prefix}
    wine wineboot --init
    # The server writes the registry out as it ends: the prefix is whole then.
    wineserver -w
    exit 0
fi

# shellcheck source=scripts/lib/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/work_folder.sh"
work_begin wine
export WINEPREFIX=${work}/prefix
cp -a --reflink=auto "${prefix}" "${WINEPREFIX}"

# Ends every process of the copy, the server last, before it is removed.
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
work_at_end stop_wine
wine "$@"
