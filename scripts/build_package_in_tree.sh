#!/usr/bin/env bash
# Builds the Debian source package and the package of a release from the
# release's tarball, as Debian's own builders do, as root:
#   scripts/build_package_in_tree.sh 12|13|14 TARBALL OUT [ARCH]
# ARCH is the machine the package is for: this one's (amd64) unless told, or
# arm64, cross-built as Debian's cross builders do: arm64 added to the tree's
# architectures, its cross compiler (crossbuild-essential-arm64), the build
# dependencies for arm64 (`apt-get build-dep -a arm64`) and
# `dpkg-buildpackage -a arm64`. Debian builds its Qt 6 natively for each
# architecture, so Qt's CMake files take a cross build as they are (no
# QT_HOST_PATH), its tools (moc, uic, rcc) from this machine's
# qt6-base-dev-tools, which is Multi-Arch: foreign.
# In a copy of a minimal build tree of that release (debootstrap
# --variant=buildd: the essential packages and build-essential, kept pristine
# in the cache), the tarball becomes the original tarball
# (airintake_<version>.orig.tar.xz, the same bytes) and, unpacked, the
# sources; scripts/debian_source.sh prepares them for the release; apt-get
# update, then build-dep, installs the package's declared build dependencies
# from the archive as it is and nothing else; and an unprivileged user
# builds both packages with dpkg-buildpackage.
# Then lintian, installed in the copy after the build, checks the source
# package and the binary one: an error or a warning fails the build. OUT gets
# airintake_<version>.orig.tar.xz, airintake_<version>-1~deb<N>u1.dsc and
# .debian.tar.xz, and the airintake_*.deb; the copy is removed. The standard
# output is the .deb's path alone.
#   AIRINTAKE_CACHE     where the pristine trees, and the packages apt
#                       downloaded into them, are kept (default: ~/.cache/airintake)
#   SOURCE_DATE_EPOCH   passed on to dpkg-buildpackage (a release's time stamps)
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
# shellcheck source=scripts/lib/minimal_tree.sh
source scripts/lib/minimal_tree.sh
exec 3>&1 1>&2

fail() {
    echo "build_package_in_tree: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 12|13|14 TARBALL OUT [amd64|arm64]" >&2
    exit 2
}
if [[ $# -lt 3 || $# -gt 4 || ! -f $2 ]] || ! codename=$(debian_codename_of "$1"); then
    usage
fi
build_arch=$(dpkg --print-architecture)
readonly release=$1 codename build_arch arch=${4:-${build_arch}}
case ${arch} in
    "${build_arch}" | arm64) ;;
    *) usage ;;
esac
tarball=$(realpath "$2")
out=$(realpath -m "$3")
readonly tarball out
[[ ${tarball##*/} =~ ^airintake-([0-9][0-9.]*)\.tar\.xz$ ]] ||
    fail "${tarball##*/} is no airintake-<version>.tar.xz"
readonly version=${BASH_REMATCH[1]}
readonly cache_root=${AIRINTAKE_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/airintake}
readonly pristine=${cache_root}/buildd-debian-${release}
# apt's downloads outlive each copy, as a builder's package cache does:
# each build installs its dependencies afresh, without fetching them again.
readonly downloads=${cache_root}/buildd-debian-${release}.debs

[[ ${EUID} -eq 0 ]] || fail "making and entering a Debian ${release} tree needs root"
for tool in debootstrap chroot unshare; do
    command -v "${tool}" >/dev/null || fail "${tool} is missing: run scripts/setup.sh"
done

# in_build_tree TREE SCRIPT [ARG...]: runs SCRIPT with bash as root in the
# tree, from an empty environment but for a release's time stamps, apt's
# downloads kept outside it; its mounts end with it.
in_build_tree() {
    local tree=$1
    shift
    # shellcheck disable=SC2016 # expanded by the inner shell
    unshare --mount --propagation private -- bash -c '
        set -e
        tree=$1 downloads=$2
        shift 2
        mount -t proc proc "${tree}/proc"
        mount --rbind /dev "${tree}/dev"
        mount --bind "${downloads}" "${tree}/var/cache/apt/archives"
        exec chroot "${tree}" "$@"
    ' bash "${tree}" "${downloads}" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 \
        ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH}"} \
        bash -euo pipefail -c "$1" bash "${@:2}"
}

# ready_pristine: the minimal build tree, with its package lists and its
# builder, made once.
ready_pristine() {
    local log=${pristine}.log
    pristine_tree "${pristine##*/}" "${release}" buildd >/dev/null ||
        fail "no Debian ${release} build tree"
    [[ -f ${pristine}/.builder ]] && return
    echo "build_package_in_tree: readying the Debian ${release} (${codename}) build tree in ${pristine}"
    # What a builder installs is what the package asks for, no more.
    printf 'APT::Install-Recommends "false";\nAPT::Install-Suggests "false";\n' \
        >"${pristine}/etc/apt/apt.conf.d/99airintake-no-recommends"
    cp -L /etc/resolv.conf "${pristine}/etc/resolv.conf"
    in_build_tree "${pristine}" 'apt-get clean && apt-get update -q && { id builder || useradd --create-home builder; }' \
        >>"${log}" 2>&1 || fail "the Debian ${release} build tree's package lists: see ${log}"
    touch "${pristine}/.builder"
}

mkdir -p "${downloads}/partial"
ready_pristine

work_begin "package-in-debian-${release}"
tree=${work}/tree
remove_copy() {
    remove_tree "${tree}" || echo "build_package_in_tree: ${tree} is left there" >&2
}
work_at_end remove_copy
cp -a "${pristine}" "${tree}"
rm -f "${tree}/.complete" "${tree}/.builder"
cp -L /etc/resolv.conf "${tree}/etc/resolv.conf"
mkdir "${tree}/build"
cp "${tarball}" "${tree}/build/airintake_${version}.orig.tar.xz"
chown -R --reference="${tree}/home/builder" "${tree}/build"

started=${SECONDS}
# The build's folder is the same in every tree, as a builder's is.
# shellcheck disable=SC2016 # expanded in the tree
in_build_tree "${tree}" '
    as_builder() { runuser -u builder -- env HOME=/home/builder "$@"; }
    cd /build
    as_builder tar -xJf "airintake_$1.orig.tar.xz"
    cd "airintake-$1"
    as_builder scripts/debian_source.sh "$2" >/dev/null
    if [[ $4 != $(dpkg --print-architecture) ]]; then
        dpkg --add-architecture "$4"
    fi
    # The archive as it is now, as a builder updates its tree before each
    # build: the pristine tree'"'"'s lists may name packages the archive has
    # replaced since (and have none of another architecture).
    apt-get update -q
    if [[ $4 != $(dpkg --print-architecture) ]]; then
        apt-get install -y -q "crossbuild-essential-$4"
    fi
    apt-get build-dep -y -q -a "$4" ./
    as_builder dpkg-buildpackage --no-sign -a "$4" -j"$3"
' "${version}" "${release}" "${build_jobs}" "${arch}" ||
    fail "Debian ${release}: the build for ${arch} failed"
echo "build_package_in_tree: Debian ${release}: built for ${arch} in $((SECONDS - started)) s"

# lintian of the release itself, on the source package and the binary one;
# the debugging symbols' package is not published.
# shellcheck disable=SC2016 # expanded in the tree
in_build_tree "${tree}" '
    apt-get install -y -q lintian >/dev/null
    cd /build
    runuser -u builder -- env HOME=/home/builder lintian --fail-on error,warning --info --display-info \
        airintake_*.dsc airintake_*_"$1".deb
' "${arch}" || fail "Debian ${release}: lintian reports errors or warnings"
echo "build_package_in_tree: Debian ${release}: lintian: no errors, no warnings ($((SECONDS - started)) s in all)"

mkdir -p "${out}"
files=("${tree}/build/airintake_${version}.orig.tar.xz" "${tree}"/build/airintake_*.dsc
    "${tree}"/build/airintake_*.debian.tar.xz "${tree}"/build/airintake_*_*.deb)
cp "${files[@]}" "${out}/"
deb=("${out}"/airintake_*~deb"${release}"u1_"${arch}".deb)
echo "${deb[0]}" >&3
