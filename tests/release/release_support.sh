# shellcheck shell=bash
# Sourced, not run: what the release's tests share. Needs scripts/lib/common.sh
# and work_folder.sh sourced first (`work` set). Gives
#   throwaway_keys        a new OpenPGP key in a private keyring and a
#                         self-signed Authenticode certificate, in `work`, and
#                         exports what scripts/release.sh signs with:
#                         GNUPGHOME, AIRINTAKE_OPENPGP_KEY,
#                         AIRINTAKE_AUTHENTICODE_CERT, AIRINTAKE_AUTHENTICODE_KEY
#   make_release CLONE DIST TARGETS   scripts/release.sh of that checkout into
#                         DIST; prints the release's folder
#   this_machine_deb      the target of this machine's own package
#   add_apt_repository TREE REPOSITORY CODENAME   a Debian tree takes the
#                         repository as its /srv/airintake-apt, with the
#                         keyring file and the README's sources entry
#   fail MESSAGE          says the test failed, and why, and ends it

# shellcheck source=scripts/lib/debian_release.sh disable=SC2154 # repo_root: common.sh
source "${repo_root}/scripts/lib/debian_release.sh"

fail() {
    echo "${0##*/}: FAILED: $*" >&2
    exit 1
}

throwaway_keys() {
    # shellcheck disable=SC2154 # work: work_folder.sh
    export GNUPGHOME=${work}/gnupg
    mkdir -m 0700 "${GNUPGHOME}"
    gpg --batch --quiet --passphrase '' \
        --quick-generate-key "airintake test <test@airintake.example.org>" ed25519 sign 1d
    AIRINTAKE_OPENPGP_KEY=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
    export AIRINTAKE_OPENPGP_KEY
    export AIRINTAKE_AUTHENTICODE_CERT=${work}/authenticode.pem
    export AIRINTAKE_AUTHENTICODE_KEY=${work}/authenticode.key
    openssl req -x509 -newkey rsa:3072 -nodes -days 1 -subj "/CN=airintake test" \
        -keyout "${AIRINTAKE_AUTHENTICODE_KEY}" -out "${AIRINTAKE_AUTHENTICODE_CERT}" 2>/dev/null
}

make_release() {
    local clone=$1 dist=$2 release_targets=$3
    (cd "${clone}" && AIRINTAKE_DIST=${dist} AIRINTAKE_RELEASE_TARGETS=${release_targets} \
        scripts/release.sh | tail -n 1)
}

this_machine_deb() {
    echo "deb${debian_release}-amd64"
}

# The README's entry, with the repository where the tree has it.
apt_sources_entry() {
    cat <<ENTRY
Types: deb
URIs: file:/srv/airintake-apt
Suites: $1
Components: main
Signed-By: /usr/share/keyrings/airintake-archive-keyring.gpg
ENTRY
}

add_apt_repository() {
    rm -rf "$1/srv/airintake-apt"
    cp -a "$2" "$1/srv/airintake-apt"
    cp "$2/airintake-archive-keyring.gpg" "$1/usr/share/keyrings/"
    apt_sources_entry "$3" >"$1/etc/apt/sources.list.d/airintake.sources"
}
