#!/usr/bin/env bash
# Measures what the two commands cost on a fresh Debian 12 or 13, as root:
#   1. the number of packages scripts/run.sh and scripts/test.sh install on a
#      minimal tree of that release (debootstrap --variant=minbase), from
#      apt-get install -s inside it;
#   2. unless --counts-only: the time scripts/run.sh takes there, on a fresh
#      copy of the tree, from its start to the program's window on a private
#      X server of this machine (installing, configuring, building and
#      starting included).
# The archive is the one this machine's apt sources name. The trees stay in
# build-debootstrap/<codename>/ (base/ is reused on the next run; delete it
# for a new one).
#   usage: scripts/measure_install.sh [--counts-only] [12|13]   (default 12)
#   AIRINTAKE_BUILD_ROOT  where build-debootstrap/ goes (default: the repository)
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
counts_only=0
if [[ ${1:-} == --counts-only ]]; then
    counts_only=1
    shift
fi
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
if ! codename=$(debian_codename_of "${1:-12}"); then
    echo "usage: $0 [--counts-only] [12|13]" >&2
    exit 2
fi
readonly codename
trees=${build_root}/build-debootstrap/${codename}

if [[ ${EUID} -ne 0 ]]; then
    echo "measure_install: debootstrap and chroot need root" >&2
    exit 2
fi
for tool in debootstrap chroot git; do
    command -v "${tool}" >/dev/null || { echo "measure_install: missing ${tool}: run scripts/setup.sh" >&2; exit 2; }
done

# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh

mkdir -p "${trees}"
if [[ ! -x ${trees}/base/usr/bin/apt-get ]]; then
    rm -rf "${trees}/base"
    mirror=$(apt_archive)
    [[ -n ${mirror} ]] || { echo "measure_install: no archive in the apt sources" >&2; exit 1; }
    debootstrap --variant=minbase "${codename}" "${trees}/base" "${mirror}" >"${trees}/debootstrap.log" 2>&1 ||
        { tail "${trees}/debootstrap.log" >&2; exit 1; }
fi
cp /etc/resolv.conf "${trees}/base/etc/resolv.conf"
chroot "${trees}/base" apt-get update -qq

# The lists as that release's set-up makes them: its names may differ.
rm -rf "${trees}/base/root/airintake-list"
mkdir -p "${trees}/base/root/airintake-list"
git -C "${repo_root}" archive HEAD | tar -x -C "${trees}/base/root/airintake-list"
list_packages() {
    chroot "${trees}/base" /root/airintake-list/scripts/setup.sh --list "$1"
}
mapfile -t run_group < <(list_packages run)
mapfile -t all_packages < <(list_packages test)
rm -rf "${trees}/base/root/airintake-list"
count_installs() {
    chroot "${trees}/base" apt-get install -s "$@" | grep -c '^Inst '
}
run_count=$(count_installs --no-install-recommends "${run_group[@]}")
test_count=$(count_installs "${all_packages[@]}")
echo "packages scripts/run.sh installs (run group, no recommends): ${run_count}"
echo "packages scripts/test.sh installs (both groups, with recommends): ${test_count}"
[[ ${counts_only} == 1 ]] && exit 0

# ---- the time of scripts/run.sh to the window, on a copy of the fresh tree
tree=${trees}/timed
mounted=()
# shellcheck source=scripts/lib/window_layout.sh
source scripts/lib/window_layout.sh
# shellcheck source=scripts/lib/x_session.sh
source scripts/lib/x_session.sh
title=$(layout_title)
readonly title
# After the session has stopped (the last clean-up added runs first).
release_tree() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; --index)); do
        umount -l "${mounted[index]}" 2>/dev/null || true
    done
    # Never delete through a mount that is still there.
    if ! grep -q " ${tree}/" /proc/mounts; then
        rm -rf "${tree}"
    fi
}
work_begin measure
work_at_end release_tree

if grep -q " ${tree}/" /proc/mounts; then
    echo "measure_install: something is still mounted under ${tree}" >&2
    exit 1
fi
rm -rf "${tree}"
cp -a "${trees}/base" "${tree}"
# A clone of what is committed, as a user would have it.
mkdir -p "${tree}/root/airintake"
git -C "${repo_root}" archive HEAD | tar -x -C "${tree}/root/airintake"

x_session_start "${work}"
for mount_point in proc sys dev dev/pts tmp/.X11-unix; do
    mkdir -p "${tree}/${mount_point}"
    mount --bind "/${mount_point}" "${tree}/${mount_point}"
    mounted+=("${tree}/${mount_point}")
done

# The window, whichever process shows it: the program started in the tree.
any_window() {
    window=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1)
    [[ -n ${window} ]]
}
run_alive() {
    kill -0 "${run_pid}" 2>/dev/null
}

start=${EPOCHREALTIME}
chroot "${tree}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DISPLAY="${DISPLAY}" bash -c 'cd /root/airintake && scripts/run.sh' >"${work}/run.log" 2>&1 &
run_pid=$!
x_track_pid "${run_pid}"
window_or_run_ended() {
    any_window || ! run_alive
}
# Downloading and building take minutes: half an hour at most.
window=""
x_poll 1800 window_or_run_ended || true
end=${EPOCHREALTIME}
if [[ -z ${window} ]]; then
    tail -n 30 "${work}/run.log" >&2
    echo "measure_install: scripts/run.sh showed no window" >&2
    exit 1
fi
echo "scripts/run.sh on the fresh tree, from its start to the window: $(
    awk -v a="${start}" -v b="${end}" 'BEGIN { printf "%.0f s", b - a }')"
# run.sh ends in the program itself; it is the window's owner.
program_pid=$(xdotool getwindowpid "${window}" 2>/dev/null || true)
if [[ -n ${program_pid} ]]; then
    x_track_pid "${program_pid}"
fi
