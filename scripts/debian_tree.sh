#!/usr/bin/env bash
# Runs scripts/test.sh's checks on a Debian release, in a minimal tree of it
# (debootstrap --variant=minbase) kept in the cache between runs, as root:
#   scripts/debian_tree.sh 12|13|14 [STEP...]     (14: forky, now Debian testing)
# The tree gets the project's packages through scripts/setup.sh (only what is
# missing) and a copy of this working tree's files (committed or not; ignored
# ones left out), and runs scripts/test.sh there from an empty environment, as
# a fresh machine of that release would, with AIRINTAKE_TEST_STEPS set to the
# STEPs (default: setup release benchmarks asan package tests). The package
# built there is copied out to build-debian-<release>/, and so are the
# Windows files when a step builds them (build-windows-program/dist/, with
# the identity.nsh the tests read beside it).
# The tree's mounts live in a private mount namespace: they end with this
# script, however it ends, and never show outside it.
#   AIRINTAKE_CACHE         where the tree is kept (default: ~/.cache/airintake)
#   AIRINTAKE_BUILD_ROOT    where build-debian-<release>/ goes (default: the repository)
#   AIRINTAKE_FUZZ_SECONDS  passed on to the tree's scripts/test.sh
#   SOURCE_DATE_EPOCH       passed on too (a release's time stamps)
#   AIRINTAKE_AUTHENTICODE_CERT, AIRINTAKE_AUTHENTICODE_KEY  passed on, the
#                           files themselves copied into a private tmpfs of
#                           the tree that ends with this script
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/minimal_tree.sh
source scripts/lib/minimal_tree.sh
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
readonly tree=${cache_root}/debian-${release}
readonly out=${build_root}/build-debian-${release}

[[ ${EUID} -eq 0 ]] || fail "making and entering a Debian ${release} tree needs root"
for tool in debootstrap chroot unshare; do
    command -v "${tool}" >/dev/null || fail "${tool} is missing: run scripts/setup.sh"
done

# copy_sources: this working tree's files as the tree's /root/airintake; the
# tree's builds stay in /root/build-root between runs.
copy_sources() {
    rm -rf "${tree}/root/airintake"
    copy_working_tree "${tree}/root/airintake"
}

pristine_tree "debian-${release}" "${release}" >/dev/null || fail "no Debian ${release} tree"
copy_sources
cp -L /etc/resolv.conf "${tree}/etc/resolv.conf"

# The Windows files are signed in the tree; the key is never written to
# its disk.
signing=
if [[ -n ${AIRINTAKE_AUTHENTICODE_CERT:-} || -n ${AIRINTAKE_AUTHENTICODE_KEY:-} ]]; then
    [[ -f ${AIRINTAKE_AUTHENTICODE_CERT:-} && -f ${AIRINTAKE_AUTHENTICODE_KEY:-} ]] ||
        fail "AIRINTAKE_AUTHENTICODE_CERT and AIRINTAKE_AUTHENTICODE_KEY must both name files"
    signing=/run/airintake-authenticode
fi

started=${SECONDS}
status=0
# shellcheck disable=SC2016 # expanded by the inner shell
unshare --mount --propagation private -- bash -c '
    set -e
    tree=$1 signing=$2 certificate=$3 key=$4
    shift 4
    # The tree as a mount of its own: its root is then a mount point, so a
    # Debian tree can be made and entered from inside it the same way.
    mount --bind "${tree}" "${tree}"
    mount -t proc proc "${tree}/proc"
    mount --rbind /sys "${tree}/sys"
    mount --rbind /dev "${tree}/dev"
    if [[ -n ${signing} ]]; then
        mkdir -p "${tree}${signing}"
        mount -t tmpfs -o mode=0700,size=1m tmpfs "${tree}${signing}"
        install -m 0600 "${certificate}" "${tree}${signing}/certificate"
        install -m 0600 "${key}" "${tree}${signing}/key"
    fi
    exec chroot "${tree}" "$@"
' bash "${tree}" "${signing}" "${AIRINTAKE_AUTHENTICODE_CERT:-}" "${AIRINTAKE_AUTHENTICODE_KEY:-}" \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
    AIRINTAKE_TEST_STEPS="${steps}" AIRINTAKE_BUILD_ROOT=/root/build-root \
    ${AIRINTAKE_FUZZ_SECONDS:+AIRINTAKE_FUZZ_SECONDS="${AIRINTAKE_FUZZ_SECONDS}"} \
    ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH}"} \
    ${signing:+AIRINTAKE_AUTHENTICODE_CERT="${signing}/certificate"} \
    ${signing:+AIRINTAKE_AUTHENTICODE_KEY="${signing}/key"} \
    bash -c 'cd /root/airintake && scripts/test.sh' || status=$?

packages=("${tree}"/root/build-root/build-package/airintake_*.deb)
if [[ -f ${packages[0]} ]]; then
    mkdir -p "${out}"
    rm -f "${out}"/airintake_*.deb
    cp "${packages[@]}" "${out}/"
    echo "debian_tree: Debian ${release}'s package: ${out}/${packages[0]##*/}"
fi
windows=${tree}/root/build-root/build-windows-program
if [[ " ${steps} " =~ " windows"(-files)?" " && -f ${windows}/dist/airintake.exe ]]; then
    rm -rf "${out}/build-windows-program"
    mkdir -p "${out}/build-windows-program/packaging/windows"
    cp -a "${windows}/dist" "${out}/build-windows-program/"
    cp "${windows}/packaging/windows/identity.nsh" "${out}/build-windows-program/packaging/windows/"
    echo "debian_tree: Debian ${release}'s Windows files: ${out}/build-windows-program/dist"
fi
echo "debian_tree: Debian ${release} (${codename}): steps ${steps}: exit ${status} in $((SECONDS - started)) s"
exit "${status}"
