#!/usr/bin/env bash
# Two releases of the checkout's commit, unsigned, made from clones in
# different folders, one after the other, under different umasks, regional
# settings, time zones and work folders, give the same bytes: the tarball,
# this machine's Debian source package (.dsc, .debian.tar.xz, .orig.tar.xz)
# and package, each built in a tree of its own, the Windows installer and the
# .zip (and SHA256SUMS with them). Each differing file is named.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/common.sh
source "${here}/../../scripts/lib/common.sh"
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
# shellcheck source=tests/release/release_support.sh
source tests/release/release_support.sh
# shellcheck source=scripts/lib/locales.sh
source scripts/lib/locales.sh
unset AIRINTAKE_OPENPGP_KEY AIRINTAKE_AUTHENTICODE_CERT AIRINTAKE_AUTHENTICODE_KEY LANGUAGE

work_begin reproducible
targets="source $(this_machine_deb) windows"
readonly targets
first_clone=${work}/first/airintake
second_clone=${work}/second/elsewhere/airintake-copy
git clone --quiet "${repo_root}" "${first_clone}"
git clone --quiet "${repo_root}" "${second_clone}"
mkdir -p "${work}/first-tmp" "${work}/second/tmp"

second_locale=C.UTF-8
if locale_installed pt_BR.UTF-8; then
    second_locale=pt_BR.UTF-8
fi
echo "---- first release: umask 022, C.UTF-8, UTC"
first=$(umask 022 && LC_ALL=C.UTF-8 TZ=UTC TMPDIR=${work}/first-tmp \
    make_release "${first_clone}" "${work}/first/dist" "${targets}")
echo "---- second release: umask 077, ${second_locale}, UTC+14"
second=$(umask 077 && LC_ALL=${second_locale} TZ=Pacific/Kiritimati TMPDIR=${work}/second/tmp \
    make_release "${second_clone}" "${work}/second/dist" "${targets}")

first_files=$(cd "${first}" && find . -type f -printf '%f\n' | LC_ALL=C sort)
second_files=$(cd "${second}" && find . -type f -printf '%f\n' | LC_ALL=C sort)
[[ ${first_files} == "${second_files}" ]] ||
    fail "the releases hold different files: ${first_files//$'\n'/ } and ${second_files//$'\n'/ }"
differ=()
while read -r name; do
    if cmp -s "${first}/${name}" "${second}/${name}"; then
        echo "the same: ${name}"
    else
        differ+=("${name}")
    fi
done <<<"${first_files}"
[[ ${#differ[@]} -eq 0 ]] || fail "differ between the two releases: ${differ[*]}"
# The files the release must hold, at least.
for pattern in 'airintake-*.tar.xz' 'airintake_*.orig.tar.xz' 'airintake_*.dsc' \
    'airintake_*.debian.tar.xz' 'airintake_*.deb' 'airintake-*-windows-x64-setup.exe' \
    'airintake-*-windows-x64.zip' SHA256SUMS; do
    compgen -G "${first}/${pattern}" >/dev/null || fail "no ${pattern} in the release"
done
echo "reproducible: passed"
