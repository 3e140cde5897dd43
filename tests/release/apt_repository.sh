#!/usr/bin/env bash
# The apt repository as a user of each Debian release meets it, on a fresh
# minimal tree of that release (debootstrap --variant=minbase, kept pristine
# in the cache and copied for each run), as root:
#   1. the checkout's commit is released, signed with a throwaway key, and
#      then a newer version of it made by the test (its project() version's
#      last number one higher), into the same repository;
#   2. with the keyring file and the README's sources entry, and the
#      repository as it was before the newer release, `apt-get install
#      airintake` installs the first release's package for that release;
#   3. with the newer release in it, `apt-get update && apt-get upgrade`
#      brings the newer one;
#   4. a repository whose Release file (and InRelease) was altered after
#      signing is refused by `apt-get update`.
#   usage: apt_repository.sh [12|13]...   the releases tried (default: 12 13);
#                                          each release's package is built in
#                                          a minimal build tree of it
#   AIRINTAKE_CACHE   where the pristine trees (and the build trees the
#                     packages are built in) are kept
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=scripts/lib/common.sh
source "${here}/../../scripts/lib/common.sh"
# shellcheck source=scripts/lib/work_folder.sh
source scripts/lib/work_folder.sh
# shellcheck source=tests/release/release_support.sh
source tests/release/release_support.sh
# shellcheck source=scripts/lib/apt_sources.sh
source scripts/lib/apt_sources.sh
# shellcheck source=scripts/lib/minimal_tree.sh
source scripts/lib/minimal_tree.sh
export LC_ALL=C.UTF-8

[[ ${EUID} -eq 0 ]] || fail "trying the repository in Debian trees needs root"
releases=(12 13)
[[ $# -eq 0 ]] || releases=("$@")
targets=""
for release in "${releases[@]}"; do
    debian_codename_of "${release}" >/dev/null || fail "no Debian release ${release}; usage: $0 [12|13]..."
    targets+=" deb${release}-amd64"
done

# publish TREE REPOSITORY: the repository as the tree's /srv/airintake-apt.
# shellcheck disable=SC2016 # expanded by dpkg-query
readonly installed_version='dpkg-query -W -f="\${Version}" airintake'

publish() {
    rm -rf "$1/srv/airintake-apt"
    cp -a "$2" "$1/srv/airintake-apt"
}

# expect_installed TREE REPOSITORY APT_COMMAND VERSION: with REPOSITORY
# published, `apt-get update` and APT_COMMAND leave VERSION installed.
expect_installed() {
    local version
    publish "$1" "$2"
    version=$(in_tree "$1" "apt-get update -q >&2 && $3 >&2 && ${installed_version}") ||
        fail "Debian ${release}: apt-get update && $3"
    [[ ${version} == "$4" ]] || fail "Debian ${release}: apt-get update && $3 left ${version}, not $4"
    echo "Debian ${release}: apt-get update && $3: ${version}"
}

work_begin apt-repository
throwaway_keys

echo "---- the releases: the checkout's commit, then a newer version"
first=$(make_release "${repo_root}" "${work}/dist" "${targets# }")
first_version=${first##*/}
cp -a "${work}/dist/apt" "${work}/apt-first"
newer_version=${first_version%.*}.$((${first_version##*.} + 1))
git clone --quiet "${repo_root}" "${work}/newer"
sed -i "s/^project(airintake VERSION ${first_version//./\\.}\([ )]\)/project(airintake VERSION ${newer_version}\1/" \
    "${work}/newer/CMakeLists.txt"
git -C "${work}/newer" -c user.name=test -c user.email=test@airintake.example.org \
    commit --quiet -am "Version ${newer_version}, made by the test"
newer=$(make_release "${work}/newer" "${work}/dist" "${targets# }")
[[ ${newer##*/} == "${newer_version}" ]] || fail "the newer release is ${newer##*/}, not ${newer_version}"
cp -a "${work}/dist/apt" "${work}/apt-newer"
# Altered after signing: what apt checks no longer matches its signature.
cp -a "${work}/dist/apt" "${work}/apt-altered"
for codename in bookworm trixie; do
    sed -i 's/^Label: airintake$/Label: airintake (altered)/' \
        "${work}/apt-altered/dists/${codename}"/{Release,InRelease}
done

for release in "${releases[@]}"; do
    codename=$(debian_codename_of "${release}")
    echo "---- Debian ${release} (${codename}), a fresh tree"
    tree=${work}/tree-${release}
    fresh_tree "minimal-debian-${release}" "${release}" "${tree}" || fail "no tree of Debian ${release}"
    add_apt_repository "${tree}" "${work}/apt-first" "${codename}"

    expect_installed "${tree}" "${work}/apt-first" "apt-get install -y -q airintake" \
        "${first_version}-1~deb${release}u1"
    expect_installed "${tree}" "${work}/apt-newer" "apt-get upgrade -y -q" \
        "${newer_version}-1~deb${release}u1"

    # apt says so and keeps the indices it had, so update itself may end 0:
    # the altered Release must not be among the lists it keeps (a failed
    # download stays in lists/partial/).
    publish "${tree}" "${work}/apt-altered"
    in_tree "${tree}" "apt-get update -q" >"${work}/altered.log" 2>&1 || true
    if ! grep -q 'error occurred during the signature verification' "${work}/altered.log" ||
        grep -qs 'airintake (altered)' "${tree}"/var/lib/apt/lists/*Release; then
        cat "${work}/altered.log" >&2
        fail "Debian ${release}: apt-get update took an altered Release file"
    fi
    echo "Debian ${release}: an altered Release file: refused ($(grep -m 1 -o 'BADSIG [0-9A-F]*\|Message has been manipulated' "${work}/altered.log"))"
    grep -q " ${tree}/" /proc/mounts || rm -rf "${tree}"
done
echo "apt_repository: passed"
