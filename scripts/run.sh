#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${AIRINTAKE_BUILD_ROOT:-${root}}/build
cd "${root}"

scripts/setup.sh
cmake --preset default -B "${build}"

# Only the window is needed here; scripts/test.sh builds the rest.
if ! ninja -C "${build}" -t query airintake >/dev/null 2>&1; then
    echo "run: the window (target airintake) is not in this tree yet; building the engine only" >&2
    cmake --build "${build}" -j2 --target estimate
    exit 0
fi
cmake --build "${build}" -j2 --target airintake

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "run: no display found (DISPLAY/WAYLAND_DISPLAY are unset); Qt will say why it cannot start" >&2
fi
exec "${build}/ui/airintake"
