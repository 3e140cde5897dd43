#!/usr/bin/env bash
# Runs scripts/test.sh's checks on a Debian release, in a minimal tree of it
# (debootstrap --variant=minbase) kept in the cache between runs, as root:
#   scripts/debian_tree.sh 12|13|14 [STEP...]     (14: forky, now Debian testing)
# The tree gets the project's packages through scripts/setup.sh (only what is
# missing) and a copy of this working tree's files (committed or not; ignored
# ones left out), and runs scripts/test.sh there from an empty environment, as
# a fresh machine of that release would, with AIRINTAKE_TEST_STEPS set to the
# STEPs (default: setup release benchmarks asan package tests). The package
# built there is copied out to build-debian-<release>/.
# The tree's mounts live in a private mount namespace: they end with this
# script, however it ends, and never show outside it.
#   AIRINTAKE_CACHE         where the tree is kept (default: ~/.cache/airintake)
#   AIRINTAKE_BUILD_ROOT    where build-debian-<release>/ goes (default: the repository)
#   AIRINTAKE_FUZZ_SECONDS  passed on to the tree's scripts/test.sh
#   SOURCE_DATE_EPOCH       passed on too (a release's time stamps)
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/working_tree.sh
source scripts/lib/working_tree.sh
readonly default_steps="setup release benchmarks asan package tests"

fail() {
    echo "debian_tree: $*" >&2
    exit 1
}

# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
if ! codename=$(debian_codename_of "${1:-}"); then
    echo "usage: $0 12|13|14 [STEP...]" >&2
    exit 2
fi
readonly release=$1 codename
shift
readonly steps=${*:-${default_steps}}
readonly cache_root=${AIRINTAKE_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/airintake}
readonly tree=${cache_root}/debian-${release} log=${cache_root}/debian-${release}.log
readonly out=${build_root}/build-debian-${release}

[[ ${EUID} -eq 0 ]] || fail "making and entering a Debian ${release} tree needs root"
for tool in debootstrap chroot unshare; do
    command -v "${tool}" >/dev/null || fail "${tool} is missing: run scripts/setup.sh"
done

# make_tree: a new minimal tree, from the archive this machine uses. A tree
# whose making did not finish is made again. An older debootstrap has no
# script for a release newer than itself; unstable's serves for testing.
make_tree() {
    local archive reason script=/usr/share/debootstrap/scripts/${codename}
    # Never delete through a mount.
    if grep -q " ${tree}/" /proc/mounts; then
        fail "something is still mounted under ${tree}"
    fi
    rm -rf "${tree}"
    mkdir -p "${cache_root}"
    archive=$(apt_archive)
    [[ -n ${archive} ]] || fail "no Debian archive in this machine's apt sources to make Debian ${release} from"
    echo "debian_tree: making a Debian ${release} (${codename}) tree in ${tree}"
    if [[ ! -e ${script} ]]; then
        script=/usr/share/debootstrap/scripts/sid
    fi
    if ! debootstrap --variant=minbase "${codename}" "${tree}" "${archive}" "${script}" >"${log}" 2>&1; then
        reason=$(grep -E '^(E|W):' "${log}" | tail -n 1)
        fail "debootstrap could not make Debian ${release} (${codename}): ${reason:-see ${log}}"
    fi
    touch "${tree}/.complete"
}

# copy_sources: this working tree's files as the tree's /root/airintake; the
# tree's builds stay in /root/build-root between runs.
copy_sources() {
    rm -rf "${tree}/root/airintake"
    copy_working_tree "${tree}/root/airintake"
}

if [[ ! -f ${tree}/.complete ]]; then
    make_tree
fi
copy_sources
cp -L /etc/resolv.conf "${tree}/etc/resolv.conf"
# Testing's Release files are valid for a week, and the archive may be a
# snapshot older than that: this throwaway tree, and it alone, takes them.
if debian_is_testing "${release}"; then
    echo 'Acquire::Check-Valid-Until "false";' >"${tree}/etc/apt/apt.conf.d/99airintake-expired-testing"
fi

started=${SECONDS}
status=0
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --propagation private -- bash -c '
    set -e
    tree=$1
    shift
    # The tree as a mount of its own: its root is then a mount point, so a
    # Debian tree can be made and entered from inside it the same way.
    mount --bind "${tree}" "${tree}"
    mount -t proc proc "${tree}/proc"
    mount --rbind /sys "${tree}/sys"
    mount --rbind /dev "${tree}/dev"
    exec chroot "${tree}" "$@"
' bash "${tree}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    AIRINTAKE_TEST_STEPS="${steps}" AIRINTAKE_BUILD_ROOT=/root/build-root \
    ${AIRINTAKE_FUZZ_SECONDS:+AIRINTAKE_FUZZ_SECONDS="${AIRINTAKE_FUZZ_SECONDS}"} \
    ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH}"} \
    bash -c 'cd /root/airintake && scripts/test.sh' || status=$?

packages=("${tree}"/root/build-root/build-package/airintake_*.deb)
if [[ -f ${packages[0]} ]]; then
    mkdir -p "${out}"
    rm -f "${out}"/airintake_*.deb
    cp "${packages[@]}" "${out}/"
    echo "debian_tree: Debian ${release}'s package: ${out}/${packages[0]##*/}"
fi
echo "debian_tree: Debian ${release} (${codename}): steps ${steps}: exit ${status} in $((SECONDS - started)) s"
exit "${status}"
