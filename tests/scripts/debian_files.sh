#!/usr/bin/env bash
# debian/ against CMakeLists.txt, the one place the project's identity and
# version are written: the source package's maintainer, page, copyright
# contact and notice say what CMakeLists.txt says, and
# scripts/debian_source.sh writes, for each release, a changelog dpkg reads
# with the version of project() (changed in a copy, to show it is read
# there) and that release's label and codename.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "${work}"' EXIT
failures=0
export LC_ALL=C.UTF-8

failed() {
    echo "debian_files: FAILED: $*" >&2
    failures=$((failures + 1))
}

# setting NAME: CMakeLists.txt's set(NAME ...), quotes taken off.
setting() {
    sed -n "s/^set($1 \"\{0,1\}\([^\"]*\)\"\{0,1\})\$/\1/p" "${root}/CMakeLists.txt"
}
# field FILE NAME: the first NAME: field of a deb822 file.
field() {
    sed -n "s/^$2: //p" "$1" | head -n 1
}

maintainer=$(setting AIRINTAKE_MAINTAINER)
homepage=$(setting AIRINTAKE_HOMEPAGE)
notice="$(setting AIRINTAKE_COPYRIGHT_YEAR) $(setting AIRINTAKE_COPYRIGHT_HOLDER)"
# expect WHAT ACTUAL EXPECTED
expect() {
    [[ $2 == "$3" ]] || failed "$1 is '$2', CMakeLists.txt says '$3'"
}
expect "debian/control's Maintainer" "$(field "${root}/debian/control" Maintainer)" "${maintainer}"
expect "debian/control's Homepage" "$(field "${root}/debian/control" Homepage)" "${homepage}"
expect "debian/copyright's Upstream-Contact" "$(field "${root}/debian/copyright" Upstream-Contact)" "${maintainer}"
expect "debian/copyright's Source" "$(field "${root}/debian/copyright" Source)" "${homepage}"
expect "debian/copyright's notice" "$(field "${root}/debian/copyright" Copyright)" "${notice}"

# A copy of what scripts/debian_source.sh reads, its version another.
mkdir -p "${work}/src/scripts" "${work}/src/packaging" "${work}/src/debian"
cp -r "${root}/scripts/lib" "${root}/scripts/debian_source.sh" "${work}/src/scripts/"
cp "${root}/packaging/changelog.in" "${work}/src/packaging/"
sed 's/^project(airintake VERSION [0-9.]*/project(airintake VERSION 2.3.4/' \
    "${root}/CMakeLists.txt" >"${work}/src/CMakeLists.txt"

# case_of RELEASE VERSION DISTRIBUTION
case_of() {
    local printed parsed
    printed=$("${work}/src/scripts/debian_source.sh" "$1") || {
        failed "debian_source.sh $1"
        return
    }
    parsed=$(dpkg-parsechangelog -l "${work}/src/debian/changelog" -S Version)
    [[ ${printed} == "$2" && ${parsed} == "$2" ]] ||
        failed "release $1: printed '${printed}', changelog '${parsed}', expected '$2'"
    parsed=$(dpkg-parsechangelog -l "${work}/src/debian/changelog" -S Distribution)
    [[ ${parsed} == "$3" ]] || failed "release $1: distribution '${parsed}', expected '$3'"
    parsed=$(dpkg-parsechangelog -l "${work}/src/debian/changelog" -S Maintainer)
    [[ ${parsed} == "${maintainer}" ]] || failed "release $1: signed by '${parsed}', expected '${maintainer}'"
}
case_of 12 2.3.4-1~deb12u1 bookworm
case_of 13 2.3.4-1~deb13u1 trixie
case_of 14 2.3.4-1~deb14u1 forky
if "${work}/src/scripts/debian_source.sh" 11 >/dev/null 2>&1; then
    failed "debian_source.sh takes a release the project is not tried on"
fi

[[ ${failures} -eq 0 ]] || exit 1
echo "debian_files: debian/ agrees with CMakeLists.txt"
