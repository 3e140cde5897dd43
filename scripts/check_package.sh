#!/usr/bin/env bash
# Checks a built Debian package the way a user's system meets it, as root:
#   1. its desktop entry and AppStream metadata validate
#      (desktop-file-validate, appstreamcli validate --no-net);
#   2. it asks for no one build of Qt: no Qt ABI package among its
#      dependencies (qt6-base-abi, qt6-base-private-abi), and every Qt library
#      with a lower bound alone, so that it installs across the Qt updates its
#      release ships;
#   3. lintian reports no error and no warning;
#   4. it installs with apt-get, and the end-to-end tests pass against the
#      installed /usr/bin/airintake;
#   5. it removes cleanly: no file of it is left behind.
# The package is removed again whatever happens; a system that already has
# airintake installed is left alone and the check fails.
#   usage: scripts/check_package.sh PATH_TO_DEB
set -euo pipefail

if [[ $# -ne 1 || ! -f $1 ]]; then
    echo "usage: $0 PATH_TO_DEB" >&2
    exit 2
fi
deb=$(realpath "$1")
# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
readonly program=/usr/bin/airintake

fail() {
    echo "check_package: FAILED: $*" >&2
    exit 1
}

installed() {
    [[ $(dpkg-query -W -f='${db:Status-Status}' airintake 2>/dev/null) == installed ]]
}

remove_after_failure() {
    if [[ ${we_installed} == 1 ]] && installed; then
        echo "check_package: removing the package after a failure" >&2
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -q airintake >/dev/null 2>&1 || true
    fi
}

# shellcheck source=scripts/lib/package_dependencies.sh
source scripts/lib/package_dependencies.sh
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
we_installed=0
work_begin package
work_at_end remove_after_failure

echo "---- metadata"
dpkg-deb -x "${deb}" "${work}/tree"
desktop-file-validate "${work}/tree/usr/share/applications/airintake.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "${work}"/tree/usr/share/metainfo/*.metainfo.xml ||
    fail "appstreamcli validate"

echo "---- dependencies"
depends=$(dpkg-deb -f "${deb}" Depends)
echo "Depends: ${depends}"
mapfile -t ties < <(qt_build_ties "${depends}")
[[ ${#ties[@]} -eq 0 ]] || fail "tied to one build of Qt: ${ties[*]}"

echo "---- lintian"
# Root is what CI has; lintian only advises against it.
lintian_status=0
report=$(lintian --fail-on error,warning --info "${deb}" 2>&1) || lintian_status=$?
grep -v '^running with root privileges' <<<"${report}" || true
[[ ${lintian_status} -eq 0 ]] || fail "lintian"
echo "lintian: no errors, no warnings"

echo "---- install"
if installed; then
    fail "airintake is installed on this system already: not touching it"
fi
we_installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${deb}" || fail "apt-get install"
[[ -x ${program} ]] || fail "${program} is missing after the install"

echo "---- end-to-end tests against ${program}"
bash tests/e2e/calculate_and_close.sh "${program}" || fail "calculate_and_close"
bash tests/e2e/with_atspi.sh bash tests/e2e/accessible_names.sh "${program}" ||
    fail "accessible_names"

echo "---- remove"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -q airintake || fail "apt-get purge"
installed && fail "airintake is still installed"
we_installed=0
left=()
while read -r path; do
    path=/${path#./}
    # Shared folders such as /usr/share/icons stay, as they should.
    if [[ -e ${path} && ! -d ${path} ]]; then
        left+=("${path}")
    fi
done < <(dpkg-deb --fsys-tarfile "${deb}" | tar -t)
[[ ${#left[@]} -eq 0 ]] || fail "left behind after removal: ${left[*]}"
echo "check_package: validated, lintian-clean, installed, tested and removed"
