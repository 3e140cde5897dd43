#!/usr/bin/env bash
# Installs the Debian packages airintake needs, and only those missing: a
# machine that already has everything is left alone (no package list refresh,
# no locale regeneration).
#   scripts/setup.sh [run|test]     run: what building and running need,
#                                   without recommended packages (scripts/run.sh);
#                                   test (the default): everything (scripts/test.sh)
#   scripts/setup.sh --list run|test   prints that selection's packages, one a line
#   scripts/setup.sh --fonts           prints the name of the fonts' package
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
# The package names that differ between the releases, chosen once, here.
#   clang_runtime   clang's sanitizer and fuzzer runtime, named after clang's
#                   version
#   liberation      the fonts the window's fonts are mapped to: Liberation 2,
#                   which Debian 12 ships beside its older Liberation 1 under
#                   a name of its own, so that both releases draw the same
#                   glyphs (the Debian package depends on it: --fonts)
case ${debian_release} in
    12) clang_runtime=libclang-rt-14-dev liberation=fonts-liberation2 ;;
    13) clang_runtime=libclang-rt-19-dev liberation=fonts-liberation ;;
esac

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
    g++-mingw-w64-x86-64 wine wine64
    # the whole program for Windows (scripts/windows.sh): Qt built from
    # Debian's source with the POSIX-threads compiler, the installer, the .zip
    g++-mingw-w64-x86-64-posix xz-utils patch nsis zip
    # the Debian package: built, checked, installed and removed again
    dpkg-dev lintian desktop-file-utils appstream
    # a fresh Debian tree for measuring what each command installs
    debootstrap
)
readonly group_marker=---test-group---

# group_packages run|test: the packages of that selection, one a line.
group_packages() {
    local pkg
    for pkg in "${PACKAGES[@]}"; do
        if [[ ${pkg} == "${group_marker}" ]]; then
            [[ $1 == run ]] && return 0
            continue
        fi
        echo "${pkg}"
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

# unavailable_packages PACKAGE...: fails, naming them, if the archive lacks any.
unavailable_packages() {
    local pkg unavailable=()
    for pkg in "$@"; do
        if ! apt-cache show --no-all-versions "${pkg}" >/dev/null 2>&1; then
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
    echo "setup: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    unavailable_packages "${missing[@]}" || return 1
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
    echo "usage: $0 [run|test] | --list run|test | --fonts" >&2
    exit 2
}

if [[ ${1:-} == --fonts ]]; then
    echo "${liberation}"
    exit 0
fi
if [[ ${1:-} == --list ]]; then
    [[ $# -eq 2 && ( $2 == run || $2 == test ) ]] || usage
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
