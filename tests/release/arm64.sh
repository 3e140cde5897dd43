#!/usr/bin/env bash
# The arm64 packages as a user of an arm64 Debian system (Raspberry Pi OS,
# say) meets them, tried on this machine through Debian's multiarch and
# qemu-user, as root:
#   1. the checkout's commit is released for arm64, signed with a throwaway
#      key, into an apt repository;
#   2. on a fresh minimal tree of each release (kept pristine in the cache and
#      copied for each run), with arm64 added to its architectures and the
#      README's sources entry, `apt-get install airintake:arm64` installs that
#      release's arm64 package;
#   3. the installed program, run under qemu-aarch64 with the tree's arm64
#      libraries, shows its window on a private X server; under pt_BR,
#      "Calcular" on the figures it starts with gives "   360,00 cm2", read
#      back from the window; a screenshot of it is kept; it closes with exit
#      code 0.
#   usage: arm64.sh [12|13]...   the releases tried (default: 12 13)
#   AIRINTAKE_CACHE       where the pristine trees are kept
#   AIRINTAKE_BUILD_ROOT  where build-release-arm64/ (the screenshots) goes
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/common.sh
source "${here}/../../scripts/lib/common.sh"
# shellcheck source=scripts/lib/drive_window.sh
source scripts/lib/drive_window.sh
# shellcheck source=tests/release/release_support.sh
source tests/release/release_support.sh
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/minimal_tree.sh
source scripts/lib/minimal_tree.sh

readonly user_locale=pt_BR.UTF-8 expected_inlet_area="   360,00 cm2"
readonly screenshots=${build_root}/build-release-arm64

[[ ${EUID} -eq 0 ]] || fail "trying the packages in Debian trees needs root"
releases=(12 13)
[[ $# -eq 0 ]] || releases=("$@")
targets=""
for release in "${releases[@]}"; do
    debian_codename_of "${release}" >/dev/null || fail "no Debian release ${release}; usage: $0 [12|13]..."
    targets+=" deb${release}-arm64"
done

work_begin arm64
readonly test_work=${work}
throwaway_keys
trees=()
remove_trees() {
    local tree
    for tree in "${trees[@]}"; do
        remove_tree "${tree}"
    done
}
work_at_end remove_trees

echo "---- the release of the checkout's commit for arm64"
started=${SECONDS}
dist_release=$(make_release "${repo_root}" "${test_work}/dist" "${targets# }")
version=${dist_release##*/}
echo "arm64: the release took $((SECONDS - started)) s"
mkdir -p "${screenshots}"

for release in "${releases[@]}"; do
    codename=$(debian_codename_of "${release}")
    echo "---- Debian ${release} (${codename}), a fresh tree with arm64 added"
    started=${SECONDS}
    mkdir -p "${minimal_tree_cache}"
    tree=$(mktemp -d "${minimal_tree_cache}/arm64-test-debian-${release}.XXXXXX")
    trees+=("${tree}")
    fresh_tree "minimal-debian-${release}" "${release}" "${tree}" || fail "no tree of Debian ${release}"
    add_apt_repository "${tree}" "${test_work}/dist/apt" "${codename}"
    # qemu-user without its recommended binfmt registration: the program is
    # started through it by name, as on a machine without binfmt_misc.
    in_tree "${tree}" "
        dpkg --add-architecture arm64
        apt-get update -q
        apt-get install -y -q airintake:arm64
        apt-get install -y -q --no-install-recommends qemu-user locales
        echo '${user_locale} UTF-8' >>/etc/locale.gen
        locale-gen
    " >"${test_work}/install-${release}.log" 2>&1 || {
        tail -n 30 "${test_work}/install-${release}.log" >&2
        fail "Debian ${release}: apt-get install airintake:arm64"
    }
    # shellcheck disable=SC2016 # expanded by dpkg-query
    installed=$(in_tree "${tree}" 'dpkg-query -W -f="\${Version} \${Architecture}" airintake')
    [[ ${installed} == "${version}-1~deb${release}u1 arm64" ]] ||
        fail "Debian ${release}: apt-get install airintake:arm64 left ${installed}"
    echo "Debian ${release}: apt-get install airintake:arm64: ${installed} in $((SECONDS - started)) s"
    # ELF's machine field, at byte 18: 183 is AArch64.
    machine=$(od -An -j 18 -N 2 -t u2 "${tree}/usr/bin/airintake" | tr -d ' ')
    [[ ${machine} == 183 ]] || fail "Debian ${release}: /usr/bin/airintake is for ELF machine ${machine}, not AArch64"

    started=${SECONDS}
    export AIRINTAKE_ARM64_TREE=${tree}
    drive_start "arm64-debian-${release}" "${here}/arm64_program.sh" "${user_locale}"
    emulator=$(readlink "/proc/${program_pid}/exe")
    [[ ${emulator} == "${tree}"/*/qemu-aarch64 ]] ||
        drive_fail "the window's process runs ${emulator}, not the tree's qemu-aarch64"
    echo "Debian ${release}: the window is up under ${emulator#"${tree}"} after $((SECONDS - started)) s"
    click_control Button1
    field_reads Edit3 "${expected_inlet_area}" 60
    echo "Debian ${release}: Edit3 reads '${expected_inlet_area}'"
    shot=${screenshots}/debian-${release}-arm64.png
    import -silent -frame -window "${window}" "${shot}"
    echo "Debian ${release}: screenshot ${shot}"
    wmctrl -i -c "${window}"
    x_poll 60 x_pid_gone "${program_pid}" || drive_fail "the program is still running after the close request"
    status=0
    wait "${program_pid}" || status=$?
    [[ ${status} -eq 0 ]] || drive_fail "the program ended with exit code ${status}"
    echo "Debian ${release}: closed through the window manager, exit code 0, $((SECONDS - started)) s in all"
    x_session_stop
    remove_tree "${tree}"
done
echo "arm64: passed"
