#!/usr/bin/env bash
# Builds the Debian package for the system this machine runs,
# airintake_<version>-1~<system>u1_<arch>.deb (deb12 on Debian 12, deb13 on 13,
# deb14 on 14; another system's ID and version elsewhere, as in ubuntu24.04),
# from a Release build made with Debian's own hardening flags
# (dpkg-buildflags), in the folder build-package/. Its standard output is the
# package's path alone; everything else it and the build say goes to the
# standard error.
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
build=${build_root}/build-package
exec 3>&1 1>&2

# dpkg-dev (dpkg-buildflags, dpkg-shlibdeps) is in the test group.
ensure_packages test

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset default -B "${build}" \
    -DAIRINTAKE_BUILD_TESTS=OFF -DAIRINTAKE_BUILD_BENCH=OFF \
    -DAIRINTAKE_PACKAGE_SYSTEM="${debian_label}" \
    -DAIRINTAKE_PACKAGE_DISTRIBUTION="${debian_codename:-unstable}" \
    -DAIRINTAKE_FONTS_PACKAGE="$(scripts/setup.sh --fonts)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
# Only what the package holds; cpack installs from the built tree.
cmake --build "${build}" -j "${build_jobs}" --target airintake airintake_documents
rm -f "${build}"/airintake_*.deb
(cd "${build}" && cpack -G DEB >/dev/null)

packages=("${build}"/airintake_*.deb)
if [[ ${#packages[@]} -ne 1 || ! -f ${packages[0]} ]]; then
    echo "package: expected one airintake_*.deb in ${build}, found: ${packages[*]}" >&2
    exit 1
fi
echo "${packages[0]}" >&3
