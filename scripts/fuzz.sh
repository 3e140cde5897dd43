#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time on a copy of its seed corpus
# and fails on any finding (crash, sanitizer report, leak, hang of over 5 s).
#   usage: scripts/fuzz.sh TARGET SECONDS    (TARGET: a folder of fuzz/corpus/, named
#          after its target in fuzz/CMakeLists.txt)
#   AIRINTAKE_BUILD_ROOT  where the fuzz build folder is (default: the repository);
#                         it is configured and built when the target is missing
# The seeds in fuzz/corpus/ stay untouched; new inputs and any reproducer go to
# a temporary folder, which is kept and named when something was found.
set -euo pipefail

if [[ $# -ne 2 ]]; then
    echo "usage: $0 TARGET SECONDS" >&2
    exit 2
fi
target=$1
seconds=$2

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
build=${build_root}/build-fuzz
binary=${build}/fuzz/${target}

if [[ ! -d fuzz/corpus/${target} ]]; then
    echo "fuzz: no seed corpus fuzz/corpus/${target}" >&2
    exit 2
fi
if [[ ! -x ${binary} ]]; then
    cmake --preset fuzz -B "${build}"
    cmake --build "${build}" -j "${build_jobs}" --target "${target}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/airintake-${target}.XXXXXX")
mkdir -p "${work}/corpus" "${work}/artifacts"
cp -R "fuzz/corpus/${target}/." "${work}/corpus/"

set +e
ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1} \
    UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1} \
    "${binary}" -max_total_time="${seconds}" -timeout=5 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="${work}/artifacts/" \
    "${work}/corpus" >"${work}/log" 2>&1
status=$?
set -e

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "${work}/log" | tail -n 1)
findings=$(find "${work}/artifacts" -type f | wc -l)
echo "fuzz: ${target}: ${executions:-?} executions in ${seconds} s, ${findings} findings, exit ${status}"

if [[ ${status} -ne 0 || ${findings} -ne 0 ]]; then
    tail -n 60 "${work}/log" >&2
    echo "fuzz: ${target} FAILED; log and reproducers kept in ${work}" >&2
    find "${work}/artifacts" -type f >&2
    exit 1
fi
rm -rf "${work}"
