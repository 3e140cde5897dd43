#!/usr/bin/env bash
# Installs what building and running need (only what is missing), builds the
# program and starts it.
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build

ensure_packages run
# The tests and benchmarks need the test group's packages: left out here, and
# switched on again by the preset when scripts/test.sh configures this folder.
cmake --preset default -B "${build}" -DAIRINTAKE_BUILD_TESTS=OFF -DAIRINTAKE_BUILD_BENCH=OFF

# Only the window is needed here; scripts/test.sh builds the rest.
cmake --build "${build}" -j "${build_jobs}" --target airintake

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    echo "run: no display found (DISPLAY/WAYLAND_DISPLAY are unset); Qt will say why it cannot start" >&2
fi
exec "${build}/ui/airintake"
