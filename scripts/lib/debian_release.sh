# shellcheck shell=bash
# Sourced, not run: which Debian release this machine is, for the names and
# versions that differ between the releases the project is tried on. Sets
#   debian_release   12, 13 or 14: this machine's release, or for another
#                    Debian-like system (Ubuntu, a Debian the project does not
#                    know yet) the nearest of them
#   debian_codename  this machine's own codename, as its apt sources name its
#                    suites (trixie; noble on Ubuntu 24.04), or nothing for a
#                    system that gives none
#   debian_label     what this machine is, as a package's version says after
#                    its Debian revision: deb12, deb13 or deb14 on the releases
#                    tried, otherwise its ID and version (ubuntu24.04)
# and gives
#   debian_codename_of 12|13|14   prints that release's codename; fails for a
#                         release the project is not tried on
#   debian_is_testing 12|13|14    whether that release is still Debian testing,
#                         whose archive's Release files expire within days
#   debian_release_note   one line for the standard error when this machine
#                         is not one of the releases tried, or nothing

# The releases the project is tried on, each as number:codename, and the one
# of them that is still Debian testing. Every script takes the names from here.
readonly debian_releases=(12:bookworm 13:trixie 14:forky)
readonly debian_testing_release=14
readonly debian_tried_on="Debian 12, 13 and 14 (forky, now testing)"

debian_codename_of() {
    local entry
    for entry in "${debian_releases[@]}"; do
        if [[ ${entry%%:*} == "$1" ]]; then
            echo "${entry#*:}"
            return 0
        fi
    done
    return 1
}

debian_is_testing() {
    [[ $1 == "${debian_testing_release}" ]]
}

# os_release_field NAME: that field of /etc/os-release (the tests give a file
# of their own: AIRINTAKE_OS_RELEASE), or nothing. Read in a subshell, so that
# its names do not leak into the script.
os_release_field() {
    (
        # shellcheck source=/dev/null
        . "${AIRINTAKE_OS_RELEASE:-/etc/os-release}" 2>/dev/null || exit 0
        printf '%s\n' "${!1:-}"
    )
}

# known_debian_release ID VERSION_ID VERSION_CODENAME: the release tried that
# this system is, or nothing. Debian testing and unstable have no VERSION_ID,
# only the codename of the release to come.
known_debian_release() {
    local entry
    [[ $1 == debian ]] || return 0
    for entry in "${debian_releases[@]}"; do
        if [[ ${entry%%:*} == "${2%%.*}" || (-z $2 && ${entry#*:} == "$3") ]]; then
            echo "${entry%%:*}"
            return 0
        fi
    done
}

# nearest_debian_release ID VERSION_ID: for a system not tried, the release
# whose package names it most likely shares: older ones the oldest, Ubuntu by
# the Debian its release was taken from, anything newer the newest.
nearest_debian_release() {
    case "$1:${2%%.*}" in
        debian:1[0-2] | ubuntu:2[0-3]) echo 12 ;;
        debian:13 | ubuntu:2[45]) echo 13 ;;
        *) echo 14 ;;
    esac
}

# system_label ID VERSION_ID VERSION_CODENAME: the system by its own name, in
# the letters a Debian version allows.
system_label() {
    local label=$1${2:-$3}
    label=${label,,}
    echo "${label//[^a-z0-9.+]/}"
}

os_id=$(os_release_field ID)
os_version=$(os_release_field VERSION_ID)
debian_codename=$(os_release_field VERSION_CODENAME)
debian_release=$(known_debian_release "${os_id}" "${os_version}" "${debian_codename}")
if [[ -n ${debian_release} ]]; then
    debian_label=deb${debian_release}
    debian_codename=${debian_codename:-$(debian_codename_of "${debian_release}")}
else
    debian_release=$(nearest_debian_release "${os_id}" "${os_version}")
    debian_label=$(system_label "${os_id:-unknown}" "${os_version}" "${debian_codename}")
fi
readonly debian_release debian_codename debian_label
unset os_id os_version

debian_release_note() {
    local name
    if [[ ${debian_label} == "deb${debian_release}" ]]; then
        return 0
    fi
    name=$(os_release_field PRETTY_NAME)
    echo "airintake is tried on ${debian_tried_on}; this is ${name:-an unknown system}, so Debian ${debian_release}'s names are used"
}
