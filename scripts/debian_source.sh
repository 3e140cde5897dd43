#!/usr/bin/env bash
# Makes the sources a Debian source package of the release given (default:
# this machine's; another system is named by its own ID and version):
#   scripts/debian_source.sh [12|13|14]
# It writes debian/changelog, the one file of debian/ that differs between the
# releases, from packaging/changelog.in: the version of CMakeLists.txt's
# project() with the Debian revision and the release's label
# (1.0.0-1~deb13u1), the release's codename as its distribution, and the
# maintainer of CMakeLists.txt. Then `dpkg-buildpackage` builds the package
# from these sources. It needs bash alone, so that it runs in a builder's
# minimal tree from the unpacked tarball. Prints the package's version.
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh

if [[ $# -gt 1 ]]; then
    echo "usage: $0 [12|13|14]" >&2
    exit 2
fi
if [[ $# -eq 1 ]]; then
    if ! codename=$(debian_codename_of "$1"); then
        echo "usage: $0 [12|13|14]" >&2
        exit 2
    fi
    label=deb$1
else
    codename=${debian_codename:-unstable}
    label=${debian_label}
fi

# cmake_setting NAME: the value CMakeLists.txt's set(NAME ...) gives, quotes
# taken off.
cmake_setting() {
    sed -n "s/^set($1 \"\{0,1\}\([^\"]*\)\"\{0,1\})\$/\1/p" CMakeLists.txt
}
version=$(project_version CMakeLists.txt)
maintainer=$(cmake_setting AIRINTAKE_MAINTAINER)
if [[ -z ${version} || -z ${maintainer} ]]; then
    echo "debian_source: no version in project() or no AIRINTAKE_MAINTAINER in CMakeLists.txt" >&2
    exit 1
fi
# Its version says the release after the Debian revision, as an update to a
# release does: 1.0.0-1~deb12u1 < 1.0.0-1~deb13u1 < 1.0.0-1~deb14u1, all below
# a plain 1.0.0-1, so that apt orders them by release.
package_version=${version}-1~${label}u1

changelog=$(<packaging/changelog.in)
changelog=${changelog//@AIRINTAKE_PACKAGE_VERSION@/${package_version}}
changelog=${changelog//@AIRINTAKE_PACKAGE_DISTRIBUTION@/${codename}}
changelog=${changelog//@AIRINTAKE_MAINTAINER@/${maintainer}}
printf '%s\n' "${changelog}" >debian/changelog
echo "${package_version}"
