#!/usr/bin/env bash
# scripts/lib/debian_release.sh against os-release files of the systems a
# user may build on: which release's names the set-up takes, which codename
# apt's suites have, and how the package's version names the system.
set -euo pipefail

lib=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/lib/debian_release.sh
work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
failures=0

# case_of NAME EXPECTED OS_RELEASE_LINES...: EXPECTED is
# "release codename label note", note yes when a note is given, else no.
case_of() {
    local name=$1 expected=$2 actual
    shift 2
    printf '%s\n' "$@" >"${work}/os-release"
    actual=$(AIRINTAKE_OS_RELEASE=${work}/os-release bash -c '
        source "$1"
        note=no
        [[ -z $(debian_release_note) ]] || note=yes
        echo "${debian_release} ${debian_codename:--} ${debian_label} ${note}"' bash "${lib}")
    if [[ ${actual} != "${expected}" ]]; then
        echo "release_labels: FAILED: ${name}: '${actual}', expected '${expected}'" >&2
        failures=$((failures + 1))
    fi
}

case_of "Debian 12" "12 bookworm deb12 no" \
    'ID=debian' 'VERSION_ID="12"' 'VERSION_CODENAME=bookworm' 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"'
case_of "Debian 13" "13 trixie deb13 no" \
    'ID=debian' 'VERSION_ID="13"' 'VERSION_CODENAME=trixie'
# Testing, and unstable, have no VERSION_ID until the release.
case_of "Debian testing" "14 forky deb14 no" \
    'ID=debian' 'VERSION_CODENAME=forky' 'PRETTY_NAME="Debian GNU/Linux forky/sid"'
case_of "Debian 14 released" "14 forky deb14 no" \
    'ID=debian' 'VERSION_ID="14"' 'VERSION_CODENAME=forky'
# Systems not tried: named by themselves, never by a release's label.
case_of "the testing after forky" "14 duke debianduke yes" \
    'ID=debian' 'VERSION_CODENAME=duke'
case_of "Debian 11" "12 bullseye debian11 yes" \
    'ID=debian' 'VERSION_ID="11"' 'VERSION_CODENAME=bullseye'
case_of "Ubuntu 22.04" "12 jammy ubuntu22.04 yes" \
    'ID=ubuntu' 'ID_LIKE=debian' 'VERSION_ID="22.04"' 'VERSION_CODENAME=jammy'
case_of "Ubuntu 24.04" "13 noble ubuntu24.04 yes" \
    'ID=ubuntu' 'ID_LIKE=debian' 'VERSION_ID="24.04"' 'VERSION_CODENAME=noble'
case_of "Ubuntu 26.04" "14 resolute ubuntu26.04 yes" \
    'ID=ubuntu' 'VERSION_ID="26.04"' 'VERSION_CODENAME=resolute'
case_of "letters a version may not hold" "14 - popos24.04 yes" \
    'ID=Pop_OS' 'VERSION_ID="24.04"'
case_of "no os-release at all" "14 - unknown yes"

[[ ${failures} -eq 0 ]] || exit 1
echo "release_labels: every case as expected"
