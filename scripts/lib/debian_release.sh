# shellcheck shell=bash
# Sourced, not run: which Debian release this machine is, for the names and
# versions that differ between the releases the project is tried on. Sets
#   debian_release   12 or 13: this machine's release, or for another
#                    Debian-like system (Debian testing and unstable, Ubuntu)
#                    the nearest of the two
#   debian_codename  bookworm or trixie, the same release's name
# and gives
#   debian_codename_of 12|13   prints that release's codename; fails for
#                         a release the project is not tried on
#   debian_release_note   one line for the standard error when this machine
#                         is not one of the releases tried, or nothing

readonly debian_tried_on="Debian 12 and 13"

# nearest_debian_release ID VERSION_ID: Debian testing and unstable have no
# VERSION_ID and are nearest to the newest release.
nearest_debian_release() {
    case "$1:${2%%.*}" in
        debian:12 | debian:1[01] | ubuntu:2[0-3]) echo 12 ;;
        *) echo 13 ;;
    esac
}

# os_release_field NAME: that field of /etc/os-release, or nothing. Read in a
# subshell, so that its names do not leak into the script.
os_release_field() {
    (
        # shellcheck source=/dev/null
        . /etc/os-release 2>/dev/null || exit 0
        printf '%s\n' "${!1:-}"
    )
}

debian_codename_of() {
    case $1 in
        12) echo bookworm ;;
        13) echo trixie ;;
        *) return 1 ;;
    esac
}

debian_release=$(nearest_debian_release "$(os_release_field ID)" "$(os_release_field VERSION_ID)")
debian_codename=$(debian_codename_of "${debian_release}")
readonly debian_release debian_codename

debian_release_note() {
    local id version name
    id=$(os_release_field ID)
    version=$(os_release_field VERSION_ID)
    if [[ ${id} == debian && ${version} == "${debian_release}" ]]; then
        return 0
    fi
    name=$(os_release_field PRETTY_NAME)
    echo "airintake is tried on ${debian_tried_on}; this is ${name:-an unknown system}, so Debian ${debian_release}'s names are used"
}
