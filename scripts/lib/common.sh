# shellcheck shell=bash
# Sourced, not run: what the scripts share. Sets
#   repo_root    the repository, made the current folder
#   build_root   where the build folders go: AIRINTAKE_BUILD_ROOT, or the repository
#   build_jobs   how many compilations and tests run at once: the machine's cores
# and gives
#   as_root COMMAND...         runs COMMAND as root: directly, or through sudo
#   run_ctest FOLDER           runs that build's tests as every script does:
#                              all but the slow ones, build_jobs at once, the
#                              output of failures shown, none found a failure
#   ensure_packages run|test   installs that group's missing packages through
#                              scripts/setup.sh, unless AIRINTAKE_SKIP_SETUP=1
#                              says they are known to be there

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck disable=SC2034 # for the script that sources this
build_root=${AIRINTAKE_BUILD_ROOT:-${repo_root}}
# shellcheck disable=SC2034 # for the script that sources this
build_jobs=$(nproc)
cd "${repo_root}" || exit

ensure_packages() {
    if [[ ${AIRINTAKE_SKIP_SETUP:-0} != 1 ]]; then
        scripts/setup.sh "$1"
    fi
}

as_root() {
    if [[ ${EUID} -eq 0 ]]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "'$*' needs root, and sudo is missing" >&2
        return 1
    fi
}

# The test presets say the same for the preset's own folder; a script's
# folder may be elsewhere (AIRINTAKE_BUILD_ROOT), which CMake 3.25's ctest
# cannot give a test preset.
run_ctest() {
    ctest --test-dir "$1" --output-on-failure -j "${build_jobs}" -LE slow --no-tests=error
}

# project_version FILE: the version CMakeLists.txt's project() names (FILE
# is the CMakeLists.txt, or - for the standard input), the one place every
# file takes it from.
project_version() {
    sed -n 's/^project(airintake VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$1"
}
