#!/usr/bin/env bash
# Builds airintake for 64-bit Windows on Debian: Qt for Windows from Debian's
# own Qt source (cached), then the program, its installer and a portable .zip.
#   scripts/windows.sh        everything; the last two lines printed are the
#                             path of airintake.exe, then the installer's
#   scripts/windows.sh qt     only Qt for Windows; prints its folder last
#   AIRINTAKE_BUILD_ROOT  where the build folders go (default: the repository)
#   AIRINTAKE_CACHE       where built Qt is kept (default: ~/.cache/airintake)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail
# A failure inside $(...) stops the script too, and says where.
shopt -s inherit_errexit
set -o errtrace
trap 'echo "windows: failed at line ${LINENO}: ${BASH_COMMAND}" >&2' ERR

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh

readonly cache_root=${AIRINTAKE_CACHE:-${XDG_CACHE_HOME:-${HOME}/.cache}/airintake}
readonly toolchain=${repo_root}/cmake/cross-windows.cmake

# Qt static, with only what the program uses: Core, Gui, Widgets, the Windows
# platform plug-in and its style. Debian's installed Qt of the same version
# supplies the tools that run during the build (moc, rcc, uic).
readonly qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_openssl=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_vulkan=OFF
    # Turns off both OpenGL and the dynamic OpenGL loader; FEATURE_opengl=OFF
    # alone leaves the loader on and the platform plug-in fails to compile.
    -DINPUT_opengl=no
    # Debian's source leaves out the tablet driver's header the plug-in's
    # tablet code includes; the program has no use for a pen.
    -DFEATURE_tabletevent=OFF
    # direct2d stays on: without it the plug-in's DirectWrite font database,
    # which it still uses, is left out of the link.
)

# The version of Debian's Qt source that the installed host tools come from:
# the Windows build must be of exactly that version.
qt_source_version() {
    dpkg-query -W -f='${source:Version}' qt6-base-dev
}

# A short fingerprint of everything that decides what the built Qt is.
qt_key() {
    {
        qt_source_version
        printf '%s\n' "${qt_options[@]}"
        cat "${toolchain}" "${repo_root}/cmake/cross-common.cmake"
        x86_64-w64-mingw32-g++-posix --version | head -n 1
    } | sha256sum | cut -c 1-16
}

# A fresh Debian lists only binary packages. Adds, beside each apt entry that
# serves this release (its suites named after it), the same entry for source
# packages, in a file of its own.
add_source_entries() {
    local codename=${debian_codename} list=/etc/apt/sources.list.d/airintake-source.list
    local deb822=/etc/apt/sources.list.d/airintake-source.sources
    if [[ -e ${list} || -e ${deb822} ]] \
        || apt-cache showsrc qt6-base 2>/dev/null | grep '^Package: qt6-base$' >/dev/null; then
        return 0
    fi
    local one_line
    one_line=$(apt_source_files one-line \
        | awk -v release="${codename}" '
            $1 == "deb" {
                for (i = 2; i <= NF; i++)
                    if ($i ~ "^" release "(-[a-z]+)?$") { sub(/^deb/, "deb-src"); print; next }
            }')
    local stanzas
    stanzas=$(apt_source_files deb822 \
        | awk -v release="${codename}" '
            function flush() {
                if (has_deb && ours) { printf "%s%s", sep, stanza; sep = "\n" }
                stanza = ""; has_deb = 0; ours = 0
            }
            /^[[:space:]]*$/ { flush(); next }
            /^#/ { next }
            /^Types:/ {
                for (i = 2; i <= NF; i++) if ($i == "deb") has_deb = 1
                stanza = stanza "Types: deb-src\n"; next
            }
            /^Suites:/ {
                for (i = 2; i <= NF; i++) if ($i ~ "^" release "(-[a-z]+)?$") ours = 1
            }
            { stanza = stanza $0 "\n" }
            END { flush() }')
    if [[ -z ${one_line} && -z ${stanzas} ]]; then
        echo "windows: no apt entry for ${codename} to take the Qt source from" >&2
        return 1
    fi
    if [[ -n ${one_line} ]]; then
        printf '%s\n' "${one_line}" | as_root tee "${list}" >/dev/null
    fi
    if [[ -n ${stanzas} ]]; then
        printf '%s' "${stanzas}" | as_root tee "${deb822}" >/dev/null
    fi
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

# Builds Qt for Windows into the cache unless it is there; prints its folder.
# The build tree (about 2 GB) is deleted once Qt is installed.
ensure_qt() {
    local version prefix work
    version=$(qt_source_version)
    prefix=${cache_root}/qt-windows-${version}-$(qt_key)
    if [[ -f ${prefix}/.complete ]]; then
        echo "${prefix}"
        return 0
    fi
    add_source_entries >&2
    work=${build_root}/build-windows-qt
    rm -rf "${work}" "${prefix}"
    mkdir -p "${work}"
    # A second try rides out a dropped connection to the archive.
    (
        cd "${work}"
        apt-get source -q "qt6-base=${version}" || {
            sleep 10
            apt-get source -q "qt6-base=${version}"
        }
    ) >&2
    local source
    source=$(find "${work}" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
    local started=${SECONDS}
    cmake -S "${source}" -B "${work}/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="${toolchain}" \
        -DCMAKE_INSTALL_PREFIX="${prefix}" "${qt_options[@]}" >&2
    cmake --build "${work}/build" -j"${build_jobs}" >&2
    cmake --install "${work}/build" >&2
    echo "windows: Qt built in $((SECONDS - started)) s" >&2
    touch "${prefix}/.complete"
    rm -rf "${work}"
    echo "${prefix}"
}

ensure_packages test >&2
qt_prefix=$(ensure_qt)
if [[ ${1:-} == qt ]]; then
    echo "${qt_prefix}"
    exit 0
fi

# The program, built with the Release flags of the Linux build (the preset
# inherits them) against that Qt; Qt's toolchain file finds Qt, then hands
# on to the repository's own for the compiler.
build=${build_root}/build-windows-program
cmake --preset windows-program -B "${build}" \
    -DCMAKE_TOOLCHAIN_FILE="${qt_prefix}/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="${toolchain}" >&2
cmake --build "${build}" -j"${build_jobs}" --target airintake >&2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${build}/CMakeCache.txt")

# What users get: the program without its symbols, the installer and the .zip.
dist=${build}/dist
rm -rf "${dist}"
mkdir -p "${dist}"
exe=${dist}/airintake.exe
x86_64-w64-mingw32-strip -o "${exe}" "${build}/ui/airintake.exe"
installer=${dist}/airintake-${version}-windows-x64-setup.exe
makensis -V2 -DIDENTITY="${build}/packaging/windows/identity.nsh" -DPROGRAM="${exe}" \
    -DICON="${repo_root}/ui/icons/airintake.ico" -DOUTFILE="${installer}" \
    "${repo_root}/packaging/windows/airintake.nsi" >&2
# The .zip holds the one program, for users who install nothing.
zip -q -j -X -9 "${dist}/airintake-${version}-windows-x64.zip" "${exe}"
echo "windows: $(stat -c %s "${exe}") bytes in airintake.exe; done in ${SECONDS} s" >&2
echo "${exe}"
echo "${installer}"
