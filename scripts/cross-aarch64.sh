#!/usr/bin/env bash
# Builds the engine and its tests with Debian's aarch64 cross compiler and runs
# them under qemu user emulation. long double is a 128-bit quad there, so a
# result that silently depends on the x87 format fails here.
#   AIRINTAKE_BUILD_ROOT  where the build folder goes (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build-aarch64

ensure_packages test
cmake --preset aarch64 -B "${build}"
cmake --build "${build}" -j2
ctest --test-dir "${build}" --output-on-failure -j2 -LE slow --no-tests=error
