#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every check:
#   0. the code's layout and the scripts (scripts/lint.sh: clang-format,
#      ShellCheck);
#   1. the Release build (program, tests, benchmarks);
#   2. the benchmarks, briefly, so that they keep working (timings gate nothing);
#   3. every test again, built with address and undefined-behaviour sanitizers;
#   4. the engine's tests built for other machines (scripts/cross.sh): aarch64,
#      32-bit x86 and big-endian s390x under qemu, Windows under Wine;
#   5. the whole program for Windows (scripts/windows.sh: Qt for Windows built
#      from Debian's source, or taken from the cache), its installer and .zip,
#      tried under Wine in a private X server (tests/e2e/windows_program.sh);
#      on a release that offers no Wine (Debian 14) the Windows machine of 4
#      and this step are skipped, each saying so in one line;
#   6. each fuzz target for a bounded time (clang, libFuzzer, sanitizers);
#   7. the Debian package: built, validated, checked by lintian, installed,
#      the end-to-end tests run against the installed program, removed (it is
#      removed whatever happens, so nothing later sees it);
#   8. the other stable Debian release the project is tried on (13 on a
#      Debian 12 machine, 12 on 13 and on 14), in a tree of it kept in the
#      cache (scripts/debian_tree.sh): its set-up, the Release build and tests,
#      the sanitizer build and tests, and its own package, checked as in 7;
#   9. Debian testing (14, forky) in the same way, but for the benchmarks and
#      the sanitizer build; skipped on a machine that is testing itself;
#  10. the release (scripts/release.sh) of this commit, with this machine's
#      package and the Windows files: signed with a throwaway key and
#      certificate and checked as a user checks a download, made twice and
#      compared byte for byte, and its apt repository tried on a fresh tree
#      of this release with a newer version the test makes; skipped where
#      this machine is no release the project publishes (12, 13), offers
#      no Wine, or the sources are no git checkout;
#  11. last, the Release build's tests through ctest, so that the output ends
#      with ctest's summary.
# A failed step does not stop the later ones; the script exits non-zero if any
# step failed.
#   AIRINTAKE_BUILD_ROOT     where the build folders go (default: the repository)
#   AIRINTAKE_FUZZ_SECONDS   time per fuzz target (default 30)
#   AIRINTAKE_TEST_STEPS     the steps to run, by these names (default: all):
#                            setup lint release benchmarks asan cross windows
#                            fuzz package other-release debian-testing dist
#                            tests
#                            and, only when named, windows-files: the Windows
#                            files alone, built from nothing and not tried
#                            (what a release takes from a Debian 13 tree)
set -uo pipefail

# shellcheck source=scripts/lib/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/common.sh"
fuzz_seconds=${AIRINTAKE_FUZZ_SECONDS:-30}
# One target for each seed corpus.
mapfile -t fuzz_targets < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
readonly all_steps="setup lint release benchmarks asan cross windows fuzz package other-release debian-testing dist tests"
readonly named_steps="windows-files"
steps=" ${AIRINTAKE_TEST_STEPS:-${all_steps}} "
for name in ${steps}; do
    if [[ " ${all_steps} ${named_steps} " != *" ${name} "* ]]; then
        echo "test: no step named '${name}'; the steps are: ${all_steps} ${named_steps}" >&2
        exit 2
    fi
done
export AIRINTAKE_BUILD_ROOT=${build_root} AIRINTAKE_SKIP_SETUP=1

# chosen NAME: whether that step is to run.
chosen() {
    [[ ${steps} == *" $1 "* ]]
}

failed=()
# skip NAME REASON: a step this machine cannot run, said in one line.
skip() {
    echo "==== $1: skipped: $2"
}

# step NAME COMMAND...: runs one step, timed, and remembers a failure.
step() {
    local name=$1 start=${SECONDS}
    shift
    echo "==== ${name}"
    if "$@"; then
        echo "==== ${name}: passed in $((SECONDS - start)) s"
    else
        echo "==== ${name}: FAILED after $((SECONDS - start)) s" >&2
        failed+=("${name}")
        return 1
    fi
}

plain_build() {
    cmake --preset default -B "${build_root}/build" && cmake --build "${build_root}/build" -j "${build_jobs}"
}

run_benchmarks() {
    "${build_root}/build/bench/airintake_bench" --benchmark_min_time=0.01
}

asan_tests() {
    cmake --preset asan -B "${build_root}/build-asan" &&
        cmake --build "${build_root}/build-asan" -j "${build_jobs}" &&
        run_ctest "${build_root}/build-asan"
}

fuzz_all() {
    local target status=0
    cmake --preset fuzz -B "${build_root}/build-fuzz" &&
        cmake --build "${build_root}/build-fuzz" -j "${build_jobs}" || return 1
    for target in "${fuzz_targets[@]}"; do
        scripts/fuzz.sh "${target}" "${fuzz_seconds}" || status=1
    done
    return "${status}"
}

windows_program() {
    local output paths
    # The build's output goes to the standard error; the program's path and
    # the installer's come back, in this order.
    output=$(scripts/windows.sh) || return 1
    mapfile -t paths < <(tail -n 2 <<<"${output}")
    bash tests/e2e/windows_program.sh "${paths[0]}" "${paths[1]}"
}

# A tree's build folders outlive its runs, and every file of a release's
# sources carries the commit's time, which may be older than an earlier
# build's outputs: the release's program is built from nothing.
windows_files() {
    rm -rf "${build_root}/build-windows-program"
    scripts/windows.sh
}

package_checks() {
    local deb
    # The build's output goes to the standard error; the path comes back.
    deb=$(scripts/package.sh) && scripts/check_package.sh "${deb}"
}

# The release's files: each test makes a release of this commit of its own.
dist_checks() {
    local status=0
    # The Windows files with this machine's Qt, already built by the windows
    # step: Debian 13's, which a release holds, is a long build of its own.
    AIRINTAKE_RELEASE_HOST_QT=1 bash tests/release/signed_release.sh || status=1
    AIRINTAKE_RELEASE_HOST_QT=1 bash tests/release/reproducible.sh || status=1
    bash tests/release/apt_repository.sh "${debian_release}" || status=1
    return "${status}"
}

# shellcheck source=scripts/lib/debian_release.sh
source scripts/lib/debian_release.sh
other_release=$((debian_release == 12 ? 13 : 12))
readonly testing=${debian_testing_release} testing_steps="setup release package tests"
# The Windows checks run under Wine, which not every release offers.
has_wine=1
scripts/setup.sh --offers wine 2>/dev/null || has_wine=0
readonly no_wine="Debian ${debian_release} offers no Wine"

if chosen setup; then
    step "setup" scripts/setup.sh || exit 1
fi
if chosen lint; then
    step "lint: layout and scripts" scripts/lint.sh
fi
plain_ok=0
if chosen release || chosen benchmarks || chosen tests; then
    plain_ok=1
    step "release build" plain_build || plain_ok=0
fi
if [[ ${plain_ok} == 1 ]] && chosen benchmarks; then
    step "benchmarks (brief)" run_benchmarks
fi
if chosen asan; then
    step "sanitizer build and tests" asan_tests
fi
if chosen cross; then
    for machine in aarch64 i686 s390x windows; do
        if [[ ${machine} == windows && ${has_wine} == 0 ]]; then
            skip "${machine} build and tests" "${no_wine}"
            continue
        fi
        step "${machine} build and tests" scripts/cross.sh "${machine}"
    done
fi
if chosen windows; then
    if [[ ${has_wine} == 1 ]]; then
        step "windows program, installer and tests under Wine" windows_program
    else
        skip "windows program, installer and tests under Wine" "${no_wine}"
    fi
fi
if chosen windows-files; then
    step "windows files" windows_files
fi
if chosen fuzz; then
    step "fuzz targets, ${fuzz_seconds} s each" fuzz_all
fi
if chosen package; then
    step "package" package_checks
fi
if chosen other-release; then
    step "Debian ${other_release}: set-up, release and sanitizer tests, package" \
        scripts/debian_tree.sh "${other_release}"
fi
if chosen debian-testing; then
    if [[ ${debian_release} == "${testing}" ]]; then
        skip "Debian ${testing} (testing)" "this machine is Debian ${testing}"
    else
        step "Debian ${testing} (testing): set-up, release tests, package" \
            scripts/debian_tree.sh "${testing}" "${testing_steps}"
    fi
fi
if chosen dist; then
    readonly dist_name="the release: signed, reproducible, its apt repository"
    if [[ ${debian_label} != deb12 && ${debian_label} != deb13 ]]; then
        skip "${dist_name}" "releases are made on Debian 12 and 13"
    elif [[ ${has_wine} == 0 ]]; then
        skip "${dist_name}" "${no_wine}"
    elif ! git rev-parse --verify --quiet 'HEAD^{commit}' >/dev/null 2>&1; then
        # An unpacked source tarball, or a Debian tree's copy of the sources:
        # a release is made of a commit.
        skip "${dist_name}" "releases are made from a git checkout, and this is none"
    else
        step "${dist_name}" dist_checks
    fi
fi

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "==== failed so far: ${failed[*]}" >&2
fi
# Nothing is printed after this ctest run: its summary closes the output.
if [[ ${plain_ok} == 1 ]] && chosen tests; then
    echo "==== release tests"
    run_ctest "${build_root}/build" || failed+=("release tests")
fi
[[ ${#failed[@]} -eq 0 ]]
