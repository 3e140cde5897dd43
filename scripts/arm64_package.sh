#!/usr/bin/env bash
# Builds the Debian package for arm64 (Raspberry Pi OS, other arm64 Debian
# systems) of a release's tarball, as Debian's cross builders do, as root:
#   scripts/arm64_package.sh 12|13 TARBALL OUTPUT_FOLDER
# In a fresh copy of a minimal tree of that Debian release, with arm64 added
# to its architectures, it installs the cross compiler
# (crossbuild-essential-arm64) and the source package's declared build
# dependencies for arm64 (`apt-get build-dep -a arm64`), builds with
# `dpkg-buildpackage -a arm64`, and checks the package with that release's
# lintian. Debian's Qt 6 is built natively for each architecture, so its CMake
# files take a cross build as they are (no QT_HOST_PATH): its tools (moc, uic,
# rcc) come from the build machine's qt6-base-dev-tools, which is
# Multi-Arch: foreign. Its standard output is the package's path in
# OUTPUT_FOLDER alone.
#   AIRINTAKE_CACHE    where the pristine tree is kept (default: ~/.cache/airintake)
#   SOURCE_DATE_EPOCH  passed on (a release's time stamps)
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/minimal_tree.sh
source scripts/lib/minimal_tree.sh
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
exec 3>&1 1>&2

fail() {
    echo "arm64_package: $*" >&2
    exit 1
}

if [[ $# -ne 3 ]] || ! debian_codename_of "${1}" >/dev/null || [[ ! -f $2 ]]; then
    echo "usage: $0 12|13 TARBALL OUTPUT_FOLDER" >&2
    exit 2
fi
readonly release=$1 tarball=$2 output=$3
[[ ${EUID} -eq 0 ]] || fail "building in a Debian tree needs root"
for tool in debootstrap chroot unshare; do
    command -v "${tool}" >/dev/null || fail "${tool} is missing: run scripts/setup.sh"
done

# A folder of its own, so that builds at the same time do not meet.
mkdir -p "${minimal_tree_cache}"
tree=$(mktemp -d "${minimal_tree_cache}/arm64-build-debian-${release}.XXXXXX")
remove_tree_at_end() {
    remove_tree "${tree}"
}
work_at_end remove_tree_at_end
fresh_tree "minimal-debian-${release}" "${release}" "${tree}" || fail "no tree of Debian ${release}"

# The same folder in every build, though the tarball's name says the version.
mkdir -p "${tree}/build"
tar -xJf "${tarball}" -C "${tree}/build"
sources=$(cd "${tree}/build" && echo airintake-*)
[[ -d ${tree}/build/${sources} ]] || fail "${tarball} holds no airintake-<version>/"

# The package's own lintian comes after the build: it is no build dependency.
in_tree "${tree}" "
    dpkg --add-architecture arm64
    apt-get update -q
    apt-get install -y -q --no-install-recommends build-essential crossbuild-essential-arm64
    cd /build/${sources}
    scripts/debian_source.sh ${release} >/dev/null
    apt-get build-dep -y -q --no-install-recommends -a arm64 ./
    umask 022
    dpkg-buildpackage -a arm64 --build=any --no-sign -j${build_jobs}
    apt-get install -y -q --no-install-recommends lintian
    lintian --fail-on error,warning --info ../airintake_*_arm64.deb
" >&2 || fail "the Debian ${release} arm64 package did not build, or lintian found fault with it"

packages=("${tree}"/build/airintake_*_arm64.deb)
[[ ${#packages[@]} -eq 1 && -f ${packages[0]} ]] ||
    fail "expected one airintake_*_arm64.deb, found: ${packages[*]}"
mkdir -p "${output}"
cp "${packages[0]}" "${output}/"
echo "${output}/${packages[0]##*/}" >&3
