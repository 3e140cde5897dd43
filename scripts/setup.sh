#!/usr/bin/env bash
# Installs what building, running and testing airintake need on Debian, and
# only what is missing: a machine that already has everything is left alone
# (no package list refresh, no locale regeneration).
set -euo pipefail

# Every Debian package the project needs, in one place: add yours here.
PACKAGES=(
    # compilers and build
    build-essential cmake ninja-build g++ clang libclang-rt-14-dev clang-format
    # tests and benchmarks
    libgtest-dev googletest libbenchmark-dev valgrind
    # the window and its tests
    qt6-base-dev qt6-base-dev-tools libqt6test6 qt6-qpa-plugins fonts-liberation
    xvfb xdotool x11-utils imagemagick openbox wmctrl xclip time
    # regional settings the figure texts are tested in
    locales
    # the engine built for aarch64 and run under emulation
    g++-aarch64-linux-gnu qemu-user
)

# The regional settings the tests switch between (a comma and a full stop).
LOCALES=(de_DE.UTF-8 pt_BR.UTF-8 en_US.UTF-8)

as_root() {
    if [[ ${EUID} -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "setup: '$*' needs root and sudo is missing" >&2
        return 1
    fi
}

missing_packages() {
    local pkg status
    for pkg in "${PACKAGES[@]}"; do
        status=$(dpkg-query -W -f='${db:Status-Status}' "${pkg}" 2>/dev/null || true)
        if [[ ${status} != installed ]]; then
            echo "${pkg}"
        fi
    done
}

install_missing_packages() {
    local missing
    mapfile -t missing < <(missing_packages)
    if [[ ${#missing[@]} -eq 0 ]]; then
        return 0
    fi
    echo "setup: installing ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

# `locale -a` spells de_DE.UTF-8 as de_DE.utf8.
locale_present() {
    local wanted=${1/.UTF-8/.utf8}
    locale -a 2>/dev/null | grep -qx -- "${wanted}"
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
        if ! locale_present "${name}"; then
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

install_missing_packages
generate_missing_locales
echo "setup: all packages and locales present"
