#!/usr/bin/env bash
# Builds the engine and its tests with Debian's aarch64 cross compiler and runs
# them under qemu user emulation. long double is a 128-bit quad there, so a
# result that silently depends on the x87 format fails here.
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${AIRINTAKE_BUILD_ROOT:-${root}}/build-aarch64
cd "${root}"

if [[ ${AIRINTAKE_SKIP_SETUP:-0} != 1 ]]; then
    scripts/setup.sh
fi
cmake --preset aarch64 -B "${build}"
cmake --build "${build}" -j2
ctest --test-dir "${build}" --output-on-failure -j2 -LE slow --no-tests=error
