#!/usr/bin/env bash
# Installs the Debian packages airintake needs, and only those missing: a
# machine that already has everything is left alone (no package list refresh,
# no locale regeneration).
#   scripts/setup.sh [run|test]     run: what building and running need,
#                                   without recommended packages (scripts/run.sh);
#                                   test (the default): everything (scripts/test.sh)
#   scripts/setup.sh --list run|test   prints that selection's packages, one a line
#   scripts/setup.sh --fonts           prints the name of the fonts' package
#   scripts/setup.sh --offers PACKAGE  whether this release's set-up installs
#                                      PACKAGE (wine: whether the Windows checks run)
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
# shellcheck source=scripts/lib/locales.sh
source scripts/lib/locales.sh
note=$(debian_release_note)
if [[ -n ${note} ]]; then
    echo "setup: ${note}" >&2
fi
# What differs between the releases, chosen once, here.
#   liberation      the fonts the window's fonts are mapped to: Liberation 2,
#                   which Debian 12 ships beside its older Liberation 1 under
#                   a name of its own, so that every release draws the same
#                   glyphs (the Debian package depends on it: --fonts)
#   wine            Wine, for the Windows checks: Debian 14 (testing) offers
#                   none, and its Windows checks are skipped (--offers wine)
case ${debian_release} in
    12) liberation=fonts-liberation2 wine=(wine wine64) ;;
    13) liberation=fonts-liberation wine=(wine wine64) ;;
    *) liberation=fonts-liberation wine=() ;;
esac

# clang's sanitizer and fuzzer runtime is named after clang's version, so it is
# the one of the clang installed, or else of the clang the archive offers (the
# version its dependency names: clang-19), or nothing while neither is known.
clang_runtime_package() {
    local depends
    if [[ $(dpkg-query -W -f='${db:Status-Status}' clang 2>/dev/null) == installed ]]; then
        depends=$(dpkg-query -W -f='${Depends}' clang)
    else
        depends=$(apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends: //p')
    fi
    if [[ ${depends} =~ (^|[ ,])clang-([0-9]+)([ ,]|$) ]]; then
        echo "libclang-rt-${BASH_REMATCH[2]}-dev"
    fi
}
clang_runtime=$(clang_runtime_package)

# Every Debian package the project needs, in one list of two groups: add yours
# to the right one. Everything before the marker is the run group, what
# building and running the program need; everything after it is what the
# tests, benchmarks, fuzzing and packaging add.
PACKAGES=(
    # compiler and build
    build-essential cmake ninja-build g++
    # Qt 6 Widgets, its X11 platform plug-in, Qt's own texts in the user's
    # language, and the fonts the window's fonts resolve to
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n "${liberation}"

    ---test-group---

    # fuzzing, and the code's layout and the scripts checked (scripts/lint.sh)
    clang "${clang_runtime}" clang-format shellcheck
    # tests and benchmarks
    libgtest-dev googletest libbenchmark-dev valgrind
    # the window's tests, driven in a private X server
    libqt6test6 xvfb xdotool x11-utils imagemagick openbox wmctrl xclip time
    # openbox's title font, which the test of the error box's width measures
    fonts-dejavu-core
    # the window read as a screen reader reads it (the accessibility bus)
    dbus at-spi2-core python3-pyatspi
    # regional settings the figure texts are tested in
    locales
    # the engine built for other machines (scripts/cross.sh): Arm, 32-bit x86
    # and big-endian s390x run under emulation, Windows under Wine, with
    # GoogleTest built from its source package for each
    g++-aarch64-linux-gnu g++-i686-linux-gnu g++-s390x-linux-gnu qemu-user
    g++-mingw-w64-x86-64 "${wine[@]}"
    # the whole program for Windows (scripts/windows.sh): Qt built from
    # Debian's source with the POSIX-threads compiler, the installer, the .zip
    g++-mingw-w64-x86-64-posix xz-utils patch nsis zip
    # the Debian package: built, checked, installed and removed again
    dpkg-dev debhelper lintian desktop-file-utils appstream
    # a fresh Debian tree for measuring what each command installs
    debootstrap
    # the release (scripts/release.sh): its signatures, OpenPGP and
    # Authenticode, and its apt repository's indices
    gnupg osslsigncode apt-utils
)
readonly group_marker=---test-group---

# group_packages run|test: the packages of that selection, one a line (clang's
# runtime only once its name is known).
group_packages() {
    local pkg
    for pkg in "${PACKAGES[@]}"; do
        if [[ ${pkg} == "${group_marker}" ]]; then
            [[ $1 == run ]] && return 0
            continue
        fi
        if [[ -n ${pkg} ]]; then
            echo "${pkg}"
        fi
    done
}

# The regional settings the tests switch between (a comma and a full stop, and
# the languages Qt's own texts are tested in).
LOCALES=(de_DE.UTF-8 pt_BR.UTF-8 pt_PT.UTF-8 en_US.UTF-8)

missing_packages() {
    local pkg status
    for pkg in "$@"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "${pkg}" 2>/dev/null || true)
        if [[ ${status} != installed ]]; then
            echo "${pkg}"
        fi
    done
}

# unavailable_packages PACKAGE...: fails, naming them, if the archive offers
# no version of any to install. apt-cache show cannot tell: for a name the
# archive knows only as a package's former or virtual name it prints nothing
# and exits 0.
unavailable_packages() {
    local pkg candidate unavailable=()
    for pkg in "$@"; do
        candidate=$(apt-cache policy "${pkg}" 2>/dev/null | awk '$1 == "Candidate:" { print $2 }')
        if [[ -z ${candidate} || ${candidate} == "(none)" ]]; then
            unavailable+=("${pkg}")
        fi
    done
    if [[ ${#unavailable[@]} -gt 0 ]]; then
        echo "setup: this release's archive has no package ${unavailable[*]}" >&2
        return 1
    fi
}

# install_missing_packages run|test
install_missing_packages() {
    local group=$1 wanted missing options=()
    mapfile -t wanted < <(group_packages "${group}")
    mapfile -t missing < <(missing_packages "${wanted[@]}")
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    # Running needs no recommended extras; the tests take Debian's defaults.
    if [[ ${group} == run ]]; then
        options+=(--no-install-recommends)
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    unavailable_packages "${missing[@]}" || return 1
    # A machine that had neither clang nor the archive's lists learns the
    # runtime's name only now.
    if [[ ${group} == test && -z ${clang_runtime} ]]; then
        clang_runtime=$(clang_runtime_package)
        if [[ -z ${clang_runtime} ]]; then
            echo "setup: this release's clang depends on no clang-N, the version its runtime is named after" >&2
            return 1
        fi
        unavailable_packages "${clang_runtime}" || return 1
        missing+=("${clang_runtime}")
    fi
    echo "setup: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${options[@]}" "${missing[@]}"
}

enable_in_locale_gen() {
    local name=$1 pattern=${1//./\\.}
    if grep -Eq "^[[:space:]]*${pattern}[[:space:]]+UTF-8" /etc/locale.gen 2>/dev/null; then
        return 0
    fi
    if grep -Eq "^#[[:space:]]*${pattern}[[:space:]]+UTF-8" /etc/locale.gen 2>/dev/null; then
        as_root sed -i -E "s/^#[[:space:]]*(${pattern}[[:space:]]+UTF-8)/\\1/" /etc/locale.gen
    else
        echo "${name} UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
}

generate_missing_locales() {
    local name missing=()
    for name in "${LOCALES[@]}"; do
        if ! locale_installed "${name}"; then
            missing+=("${name}")
        fi
    done
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "setup: generating locales ${missing[*]}"
    for name in "${missing[@]}"; do
        enable_in_locale_gen "${name}"
    done
    as_root locale-gen
}

usage() {
    echo "usage: $0 [run|test] | --list run|test | --fonts | --offers PACKAGE" >&2
    exit 2
}

if [[ ${1:-} == --fonts ]]; then
    echo "${liberation}"
    exit 0
fi
if [[ ${1:-} == --offers ]]; then
    [[ $# -eq 2 ]] || usage
    # All of the list is read: grep -q would end the pipe early and fail it.
    group_packages test | grep -Fx -- "$2" >/dev/null
    exit
fi
if [[ ${1:-} == --list ]]; then
    [[ $# -eq 2 && ( $2 == run || $2 == test ) ]] || usage
    if [[ $2 == test && -z ${clang_runtime} ]]; then
        echo "setup: clang's runtime is named after the clang this release offers, which its package lists do not give yet: run apt-get update" >&2
        exit 1
    fi
    group_packages "$2"
    exit 0
fi
group=${1:-test}
[[ $# -le 1 && ( ${group} == run || ${group} == test ) ]] || usage

install_missing_packages "${group}"
# Only the tests switch between regional settings; running uses the user's.
if [[ ${group} == test ]]; then
    generate_missing_locales
fi
echo "setup: every package of the ${group} group is present"
