#!/usr/bin/env bash
# Makes the release of the version in CMakeLists.txt's project() at the
# checked-out commit, in dist/<version>/:
#   airintake-<version>.tar.xz     the files git tracks at that commit
#   airintake_<version>-1~deb<N>u1_<arch>.deb   the Debian packages, and
#   their source packages: airintake_<version>-1~deb<N>u1.dsc and
#   .debian.tar.xz, with airintake_<version>.orig.tar.xz (the tarball's bytes)
#   airintake-<version>-windows-x64-setup.exe and -windows-x64.zip
#   SHA256SUMS over every file, and SHA256SUMS.asc when signed
# and adds its packages to the apt repository in dist/apt/. Every package is
# built from the tarball, never from the checkout, in a minimal tree of its
# release holding only its build dependencies (scripts/build_package_in_tree.sh),
# and every time stamp is the commit's (SOURCE_DATE_EPOCH), so that anyone
# rebuilding the commit gets the same bytes. The last line printed is the
# release's folder.
#   AIRINTAKE_RELEASE_TARGETS  the files to make, a subset of (default: all)
#                              source deb12-amd64 deb12-arm64 deb13-amd64
#                              deb13-arm64 windows
#   AIRINTAKE_OPENPGP_KEY      the maintainer's key in the caller's keyring
#                              (GNUPGHOME is honoured): signs SHA256SUMS and
#                              the apt repository
#   AIRINTAKE_AUTHENTICODE_CERT, AIRINTAKE_AUTHENTICODE_KEY  the certificate
#                              and key files the Windows files are signed with
#   AIRINTAKE_DIST             where the releases go (default: dist/ in the
#                              repository)
#   AIRINTAKE_RELEASE_HOST_QT  set to 1, the Windows files are built with this
#                              machine's Qt rather than Debian 13's: for the
#                              release's tests where a tree's Qt for Windows
#                              would take too long to build (CI), never for
#                              a release
#   AIRINTAKE_CACHE            passed on: built Qt for Windows, the Debian
#                              build trees
#   AIRINTAKE_SKIP_SETUP       set to 1 when the packages are known to be there
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
# shellcheck source=scripts/lib/apt_repository.sh
source scripts/lib/apt_repository.sh

readonly all_targets="source deb12-amd64 deb12-arm64 deb13-amd64 deb13-arm64 windows"
readonly dist_root=${AIRINTAKE_DIST:-${repo_root}/dist}

fail() {
    echo "release: $*" >&2
    exit 1
}

# Files and folders get the usual modes whatever the caller's umask: the
# packages' and the .zip's modes are part of their bytes.
umask 022
exec 3>&1 1>&2

targets=" ${AIRINTAKE_RELEASE_TARGETS:-${all_targets}} "
for target in ${targets}; do
    [[ " ${all_targets} " == *" ${target} "* ]] ||
        fail "no target named '${target}'; the targets are: ${all_targets}"
done
chosen() {
    [[ ${targets} == *" $1 "* ]]
}

commit=$(git rev-parse --verify --quiet 'HEAD^{commit}') ||
    fail "a release is made from a git checkout, of its commit: ${repo_root} is none"
version=$(git show "${commit}:CMakeLists.txt" | project_version -)
[[ -n ${version} ]] || fail "no version in CMakeLists.txt's project(airintake VERSION ...)"
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "${commit}")
export SOURCE_DATE_EPOCH
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "release: the checkout has changes that are not committed; the release is of ${commit} alone"
fi
echo "release: airintake ${version} from ${commit}: ${targets# }"

signing_note=()
[[ -n ${AIRINTAKE_OPENPGP_KEY:-} ]] || signing_note+=("no AIRINTAKE_OPENPGP_KEY")
if [[ -z ${AIRINTAKE_AUTHENTICODE_CERT:-} || -z ${AIRINTAKE_AUTHENTICODE_KEY:-} ]]; then
    signing_note+=("no AIRINTAKE_AUTHENTICODE_CERT and AIRINTAKE_AUTHENTICODE_KEY")
fi

work_begin release
out=${work}/${version}
src=${work}/source/airintake-${version}
mkdir -p "${out}" "${work}/source"

# The tarball: git's own tar of the commit (its time on every file, owner 0,
# git's order), with the modes fixed whatever git's configuration says, and
# xz with fixed settings on one thread.
tarball=${out}/airintake-${version}.tar.xz
git -c tar.umask=022 archive --format=tar --prefix="airintake-${version}/" "${commit}" |
    xz -9 --threads=1 --check=crc64 >"${tarball}"
tar -xJf "${tarball}" -C "${work}/source"

# built_by COMMAND...: runs one of the repository's scripts in the unpacked
# tarball, its builds in the work folder.
built_by() {
    (cd "${src}" && AIRINTAKE_BUILD_ROOT=${work}/build "$@")
}

# Each Debian package from the tarball as its source package, in a minimal
# tree of its release; the source package's files go beside the packages.
debs=()
for target in ${targets}; do
    case ${target} in
        deb*-amd64 | deb*-arm64)
            release=${target#deb}
            arch=${release#*-}
            release=${release%-*}
            echo "release: the Debian ${release} source package and package for ${arch}"
            debs+=("$(scripts/build_package_in_tree.sh "${release}" "${tarball}" "${out}" "${arch}")")
            ;;
    esac
done

# The Windows files hold the newest Qt of the releases the project supports,
# Debian 13's 6.8 (long-term support), whatever machine makes the release:
# elsewhere they are built in a tree of Debian 13, which makes their bytes
# the same from either.
if chosen windows; then
    echo "release: the Windows installer and .zip"
    if [[ ${debian_release} == 13 || ${AIRINTAKE_RELEASE_HOST_QT:-0} == 1 ]]; then
        mapfile -t windows_files < <(built_by scripts/windows.sh | tail -n 2)
        windows_dist=${windows_files[0]%/*}
    else
        built_by scripts/debian_tree.sh 13 setup windows-files >&2
        windows_dist=${work}/build/build-debian-13/build-windows-program/dist
    fi
    cp "${windows_dist}/airintake-${version}-windows-x64-setup.exe" \
        "${windows_dist}/airintake-${version}-windows-x64.zip" "${out}/"
fi
chosen source || rm "${tarball}"

(cd "${out}" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort |
    xargs -d '\n' sha256sum -- >"${work}/SHA256SUMS")
mv "${work}/SHA256SUMS" "${out}/"
if [[ -n ${AIRINTAKE_OPENPGP_KEY:-} ]]; then
    gpg --batch --yes --local-user "${AIRINTAKE_OPENPGP_KEY}" --armor \
        --detach-sign --output "${out}/SHA256SUMS.asc" "${out}/SHA256SUMS"
fi

release_folder=${dist_root}/${version}
mkdir -p "${dist_root}"
rm -rf "${release_folder}"
mv "${out}" "${release_folder}"
if [[ ${#debs[@]} -gt 0 ]]; then
    apt_repository_add "${dist_root}/apt" "${release_folder}"/*.deb
fi
if [[ ${#signing_note[@]} -gt 0 ]]; then
    joined=$(printf '; %s' "${signing_note[@]}")
    echo "release: unsigned (${joined#; })"
fi
echo "${release_folder}" >&3
