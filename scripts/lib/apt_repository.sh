# shellcheck shell=bash
# Sourced, not run: the apt repository the releases are published in, for
# Debian 12 (bookworm) and 13 (trixie), amd64 and arm64, component main:
#   <repository>/pool/<codename>/main/airintake_<version>_<arch>.deb
#   <repository>/dists/<codename>/{Release,InRelease,Release.gpg}
#   <repository>/dists/<codename>/main/binary-<arch>/Packages{,.gz}
#   <repository>/airintake-archive-keyring.gpg   the key apt checks it with
# Gives
#   apt_repository_add REPOSITORY DEB...   puts the packages in (a package
#                         of the same name, version and machine is replaced)
#                         and writes every suite's indices again, signed by
#                         AIRINTAKE_OPENPGP_KEY when it is set
# Needs debian_release.sh sourced first.

readonly apt_repository_suites="12 13"
readonly apt_repository_architectures="amd64 arm64"

# apt_repository_codename DEB: the codename of the release a package is
# labelled for (its version's ~deb<N>u<M>).
apt_repository_codename() {
    local version release
    version=$(dpkg-deb -f "$1" Version)
    release=$(sed -n 's/.*~deb\([0-9][0-9]*\)u[0-9]*$/\1/p' <<<"${version}")
    if [[ -z ${release} ]] || ! debian_codename_of "${release}"; then
        echo "apt repository: ${1##*/} (version ${version}) is for no Debian release it serves" >&2
        return 1
    fi
}

# apt_repository_suite REPOSITORY CODENAME: that suite's indices.
apt_repository_suite() {
    local repository=$1 codename=$2 arch folder
    for arch in ${apt_repository_architectures}; do
        folder=dists/${codename}/main/binary-${arch}
        mkdir -p "${repository}/${folder}" "${repository}/pool/${codename}/main"
        (cd "${repository}" && apt-ftparchive --arch "${arch}" packages "pool/${codename}/main") \
            >"${repository}/${folder}/Packages"
        gzip -9nc "${repository}/${folder}/Packages" >"${repository}/${folder}/Packages.gz"
    done
    rm -f "${repository}/dists/${codename}"/{Release,InRelease,Release.gpg}
    # Written beside the suite, not in it: apt-ftparchive would list it.
    local release_file
    release_file=$(mktemp "${repository}/dists/.Release.XXXXXX")
    (cd "${repository}/dists/${codename}" && apt-ftparchive \
        -o APT::FTPArchive::Release::Origin=airintake \
        -o APT::FTPArchive::Release::Label=airintake \
        -o APT::FTPArchive::Release::Suite="${codename}" \
        -o APT::FTPArchive::Release::Codename="${codename}" \
        -o APT::FTPArchive::Release::Architectures="${apt_repository_architectures}" \
        -o APT::FTPArchive::Release::Components=main \
        release .) >"${release_file}"
    chmod 0644 "${release_file}"
    mv "${release_file}" "${repository}/dists/${codename}/Release"
    if [[ -n ${AIRINTAKE_OPENPGP_KEY:-} ]]; then
        local gpg_sign=(gpg --batch --yes --local-user "${AIRINTAKE_OPENPGP_KEY}")
        "${gpg_sign[@]}" --clearsign --output "${repository}/dists/${codename}/InRelease" \
            "${repository}/dists/${codename}/Release"
        "${gpg_sign[@]}" --armor --detach-sign --output "${repository}/dists/${codename}/Release.gpg" \
            "${repository}/dists/${codename}/Release"
    fi
}

apt_repository_add() {
    local repository=$1 deb codename release
    shift
    for deb in "$@"; do
        codename=$(apt_repository_codename "${deb}")
        mkdir -p "${repository}/pool/${codename}/main"
        cp "${deb}" "${repository}/pool/${codename}/main/"
    done
    for release in ${apt_repository_suites}; do
        apt_repository_suite "${repository}" "$(debian_codename_of "${release}")"
    done
    if [[ -n ${AIRINTAKE_OPENPGP_KEY:-} ]]; then
        gpg --batch --yes --export "${AIRINTAKE_OPENPGP_KEY}" \
            >"${repository}/airintake-archive-keyring.gpg"
    fi
}
