#!/usr/bin/env bash
# Builds the engine and its tests for another machine with Debian's cross
# compiler and runs them there, to show the engine gives the same bits:
#   aarch64  under qemu; long double is a 128-bit quad, not the x87 format
#   i686     32-bit x86 under qemu; there is no __int128
#   s390x    under qemu; big-endian
#   windows  MinGW-w64 under Wine, with the Windows path for the decimal symbol
# Usage: scripts/cross.sh MACHINE...   (one build folder build-MACHINE each)
#   AIRINTAKE_BUILD_ROOT  where the build folders go (default: the repository)
#   AIRINTAKE_SKIP_SETUP  set to 1 when the packages are known to be there
set -euo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"

if [[ $# -eq 0 ]]; then
    echo "usage: scripts/cross.sh aarch64|i686|s390x|windows..." >&2
    exit 2
fi

ensure_packages test
for machine in "$@"; do
    build=${build_root}/build-${machine}
    cmake --preset "${machine}" -B "${build}"
    cmake --build "${build}" -j "${build_jobs}"
    run_ctest "${build}"
done
