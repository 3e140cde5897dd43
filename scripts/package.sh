#!/usr/bin/env bash
# Builds the Debian package for the system this machine runs,
# airintake_<version>-1~<system>u1_<arch>.deb (deb12 on Debian 12, deb13 on 13,
# deb14 on 14; another system's ID and version elsewhere, as in ubuntu24.04),
# from the Debian source package's files (debian/) with dpkg-buildpackage, as
# Debian builds it: Debian's hardening flags, debhelper's install, strip and
# dependencies. The working tree's files (committed or not) are copied into
# build-package/airintake-<version>/ and built there; the package lands in
# build-package/. Its standard output is the package's path alone;
# everything else it and the build say goes to the standard error.
# A release builds its packages from the source package instead, each in a
# minimal tree of its release (scripts/build_package_in_tree.sh).
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/working_tree.sh
source scripts/lib/working_tree.sh
build=${build_root}/build-package
exec 3>&1 1>&2

# debhelper and dpkg-dev are in the test group with the build's own needs.
ensure_packages test

# The package's modes come from the files', whatever the caller's umask.
umask 022
version=$(project_version CMakeLists.txt)
sources=${build}/airintake-${version}
rm -rf "${build}"/airintake[_-]*
copy_working_tree "${sources}"
package_version=$(cd "${sources}" && scripts/debian_source.sh)
# The binary package alone: a source package needs the release's tarball
# as its original (scripts/release.sh).
(cd "${sources}" && dpkg-buildpackage --build=binary --no-sign -j"${build_jobs}") >&2

deb=${build}/airintake_${package_version}_$(dpkg --print-architecture).deb
if [[ ! -f ${deb} ]]; then
    echo "package: dpkg-buildpackage made no ${deb}" >&2
    exit 1
fi
echo "${deb}" >&3
