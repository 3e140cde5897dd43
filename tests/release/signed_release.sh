#!/usr/bin/env bash
# A release made with a throwaway OpenPGP key and a self-signed Authenticode
# certificate, checked as a user checks a download:
#   1. `sha256sum -c SHA256SUMS` passes, and `gpg --verify SHA256SUMS.asc
#      SHA256SUMS` passes; a SHA256SUMS with one digit changed fails it;
#   2. `osslsigncode verify` passes on the installer, on airintake.exe in the
#      .zip, and on airintake.exe and uninstall.exe as the installer writes
#      them (installed silently under Wine, in a private prefix);
#   3. the apt repository's InRelease and Release.gpg verify with the
#      keyring file published beside them;
#   4. from the tarball, unpacked in a folder of its own, `scripts/run.sh`
#      builds the program and starts it.
# It releases this machine's package and the Windows files of the checkout's
# commit into a work folder, never into dist/.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/common.sh
source "${here}/../../scripts/lib/common.sh"
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
# shellcheck source=tests/release/release_support.sh
source tests/release/release_support.sh
export LC_ALL=C.UTF-8
unset LANGUAGE DISPLAY

work_begin signed-release
stop_wine() {
    WINEPREFIX=${work}/wine wineserver -k 2>/dev/null || true
}
work_at_end stop_wine
throwaway_keys

echo "---- the release, signed"
release=$(make_release "${repo_root}" "${work}/dist" "source $(this_machine_deb) windows")
version=${release##*/}
ls -l "${release}"
[[ -f ${release}/SHA256SUMS.asc ]] || fail "no SHA256SUMS.asc"

echo "---- checksums and their signature"
(cd "${release}" && sha256sum -c SHA256SUMS) || fail "sha256sum -c"
# Every file of the release is listed, and nothing else.
listed=$(awk '{ print $2 }' "${release}/SHA256SUMS" | LC_ALL=C sort)
present=$(find "${release}" -maxdepth 1 -type f ! -name 'SHA256SUMS*' -printf '%f\n' | LC_ALL=C sort)
[[ ${listed} == "${present}" ]] || fail "SHA256SUMS lists ${listed//$'\n'/ }; the release holds ${present//$'\n'/ }"
gpg --batch --verify "${release}/SHA256SUMS.asc" "${release}/SHA256SUMS" || fail "gpg --verify"
sed '1s/^./0/; 1s/^00/11/' "${release}/SHA256SUMS" >"${work}/SHA256SUMS.altered"
if gpg --batch --verify "${release}/SHA256SUMS.asc" "${work}/SHA256SUMS.altered" 2>/dev/null; then
    fail "gpg accepts an altered SHA256SUMS"
fi

echo "---- Authenticode"
installer=${release}/airintake-${version}-windows-x64-setup.exe
authenticode_verify() {
    osslsigncode verify -CAfile "${AIRINTAKE_AUTHENTICODE_CERT}" -in "$1" >"${work}/verify.log" 2>&1 || {
        cat "${work}/verify.log" >&2
        fail "osslsigncode verify $2"
    }
    echo "signed: $2"
}
authenticode_verify "${installer}" "the installer"
mkdir "${work}/zip"
unzip -q "${release}/airintake-${version}-windows-x64.zip" -d "${work}/zip"
authenticode_verify "${work}/zip/airintake.exe" "airintake.exe in the .zip"
export WINEPREFIX=${work}/wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
wine "${installer}" /S /CurrentUser >/dev/null 2>&1 || fail "the silent installation"
wineserver -w
installed=$(find "${WINEPREFIX}/drive_c/users" -path '*/Programs/airintake' -type d | head -n 1)
[[ -n ${installed} ]] || fail "nothing installed under the user's programs folder"
authenticode_verify "${installed}/airintake.exe" "the installed airintake.exe"
authenticode_verify "${installed}/uninstall.exe" "the uninstaller the installer wrote"

echo "---- the apt repository's signature"
apt=${work}/dist/apt
keyring=("${apt}"/*keyring*.gpg)
[[ -f ${keyring[0]} ]] || fail "no keyring file in the apt repository"
for codename in bookworm trixie; do
    gpgv --keyring "${keyring[0]}" "${apt}/dists/${codename}/InRelease" 2>/dev/null ||
        fail "${codename}'s InRelease does not verify"
    gpgv --keyring "${keyring[0]}" "${apt}/dists/${codename}/Release.gpg" \
        "${apt}/dists/${codename}/Release" 2>/dev/null || fail "${codename}'s Release.gpg does not verify"
done
echo "apt repository: signed"

echo "---- the tarball: scripts/run.sh builds and starts the program"
mkdir "${work}/unpacked"
tar -xJf "${release}/airintake-${version}.tar.xz" -C "${work}/unpacked"
unpacked=${work}/unpacked/airintake-${version}
# Its build folder is its own, wherever the caller's builds go.
(cd "${unpacked}" && QT_QPA_PLATFORM=offscreen exec env -u AIRINTAKE_BUILD_ROOT scripts/run.sh) \
    >"${work}/run.log" 2>&1 &
run_pid=$!
stop_run() {
    kill "${run_pid}" 2>/dev/null || true
}
work_at_end stop_run
# run.sh ends by becoming the program: it has built it and started it once
# its process runs the built file.
deadline=$((SECONDS + 1800))
until [[ $(readlink "/proc/${run_pid}/exe" 2>/dev/null) == "${unpacked}/build/ui/airintake" ]]; do
    if ! kill -0 "${run_pid}" 2>/dev/null || ((SECONDS > deadline)); then
        tail -n 20 "${work}/run.log" >&2
        fail "scripts/run.sh from the tarball did not start the program it built"
    fi
    sleep 1
done
echo "scripts/run.sh from the tarball: built and started ${unpacked#"${work}"/}/build/ui/airintake"
echo "signed_release: passed"
